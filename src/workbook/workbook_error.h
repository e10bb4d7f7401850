#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/import_note.h"

namespace hakohige {

// Everything that can go wrong while a workbook is read. Each case carries
// what the user needs to find the fault: the file, the part inside it, the
// sheet and the cell, as far as they are known where the fault is found.
class WorkbookError : public std::exception {
 public:
  enum class Kind {
    FileMissing,      // no file at the path
    FileUnreadable,   // exists, but cannot be opened or read (detail: why)
    FileChanged,      // written to while being read, twice in a row
    EmptyFile,        // 0 bytes
    NotZip,           // named as a zip format (.xlsx, .ods), but no zip
    LegacyWorkbook,   // a binary workbook older than the .xls of 1997 (BIFF5 and before)
    Encrypted,        // protected by a password (encrypted package, .xls or .ods)
    UnknownFormat,    // bytes of no format the program reads (a picture, a PDF, ...)
    NumbersDocument,  // a .numbers document
    TextEncoding,     // a text file neither in UTF-8, UTF-16 with BOM nor Shift_JIS
    DamagedArchive,   // a zip whose structure is broken (detail: how)
    NotWorkbook,      // a sound zip or compound file, but no workbook in it
    MissingPart,      // a part the package points to is absent (part)
    DamagedPart,      // a part that cannot be read or parsed (part, detail)
    ForbiddenMarkup,  // a document type declaration or entity (part)
    LimitExceeded,    // a size no real workbook reaches (part, detail)
    SheetMissing,     // no sheet of that name (sheet, sheets)
    NotWorksheet,     // the sheet is a chart or dialog sheet (sheet)
    BadCell,          // a cell whose content cannot be read (sheet, cell, detail)
    NumberTooLarge,   // a number beyond the range of a double (sheet, cell)
    NothingPasted,    // the clipboard holds no cells
    BrokenLink,       // a shared link whose data cannot be read (detail: what is wrong)
    OutOfMemory,      // the machine ran out of memory while reading
    ReaderFault,      // anything else that stopped the reader: a fault of ours
  };

  explicit WorkbookError(Kind kind) : kind_(kind) {}

  // Builders, so that a throw site says only what it knows.
  WorkbookError& file(std::filesystem::path path) { file_ = std::move(path); return *this; }
  WorkbookError& part(std::string name) { part_ = std::move(name); return *this; }
  WorkbookError& sheet(std::string name) { sheet_ = std::move(name); return *this; }
  WorkbookError& cell(std::string a1) { cell_ = std::move(a1); return *this; }
  WorkbookError& detail(std::string text) { detail_ = std::move(text); return *this; }
  WorkbookError& sheets(std::vector<std::string> names) { sheets_ = std::move(names); return *this; }
  // What the user can do about it, when the thrower knows better than the kind.
  WorkbookError& hint(std::string text) { hint_ = std::move(text); return *this; }

  Kind kind() const { return kind_; }
  const std::filesystem::path& file() const { return file_; }
  const std::string& part() const { return part_; }
  const std::string& sheet() const { return sheet_; }
  const std::string& cell() const { return cell_; }
  const std::string& detail() const { return detail_; }
  const std::vector<std::string>& sheets() const { return sheets_; }
  const std::string& hint() const { return hint_; }

  // A short fixed text per kind; users see japanese_message().
  const char* what() const noexcept override;

 private:
  Kind kind_;
  std::filesystem::path file_;
  std::string part_;
  std::string sheet_;
  std::string cell_;
  std::string detail_;
  std::vector<std::string> sheets_;
  std::string hint_;
};

// The one place that writes user messages; the window and the command line
// both show this (one line, Japanese).
std::string japanese_message(const WorkbookError& error);

// One note about the data as the user reads it, one line:
// 「データ１ C4『欠席』を 0 として読みました」.
std::string note_message(const ImportNote& note);

// The notes of a load as lines: the first `shown` of them, then
// 「ほか N 個」 for the rest.
std::vector<std::string> note_lines(const std::vector<ImportNote>& notes, std::size_t shown = 20);

// What a window tells after a load whose values were read otherwise than
// they look: what to do, then the first ten notes as a list and how many
// more. Empty when there are none.
std::string load_notes_message(const std::vector<ImportNote>& notes);

// The note the command line gives when the sheet read is not the one asked
// for by its exact name: 「シート「データ1」はないため、「データ１」を読みました。」
std::string sheet_substitution_note(std::string_view asked, std::string_view read);

// A size in a detail: "64 MiB", "512 KiB", "100 バイト".
std::string byte_size_text(std::uint64_t bytes);

// A bad value as a detail quotes it: 「12,5」, cut short at a character
// boundary when long.
std::string quoted_excerpt(std::string_view text);

}  // namespace hakohige

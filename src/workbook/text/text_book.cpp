#include "workbook/text/text_book.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/text/delimited_text.h"
#include "workbook/file_extension.h"
#include "workbook/text/text_cells.h"
#include "workbook/text/text_decoding.h"
#include "core/utf8.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

struct TextStart {
  UnitWidth width = UnitWidth::Byte;
  std::uint64_t offset = 0;  // past the BOM
  bool utf8_bom = false;
};

bool starts_with(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// Whether the bytes after a BOM FF FE 00 00 read as UTF-32LE: every whole
// unit a Unicode scalar value. The same BOM opens UTF-16LE whose first
// character is U+0000, as a spreadsheet may export; there every other unit
// holds a character of UTF-16, far above U+10FFFF once two are read as one.
bool reads_as_utf32le(std::string_view head) {
  bool any = false;
  for (std::size_t at = 4; at + 4 <= head.size(); at += 4) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(head[at + i])); };
    const std::uint32_t unit = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) return false;
    any = true;
  }
  return any;
}

// Tells a text from other bytes by its first 4 KiB: a BOM, or no NUL byte
// and none of the signatures of common binary files.
TextStart text_start(ByteSource& source) {
  std::string head(4096, '\0');
  head.resize(source.read_at(0, head));
  const bool utf32le = starts_with(head, std::string_view("\xFF\xFE\x00\x00", 4)) && reads_as_utf32le(head);
  if (utf32le || starts_with(head, std::string_view("\x00\x00\xFE\xFF", 4))) {
    throw WorkbookError(WorkbookError::Kind::TextEncoding);  // UTF-32
  }
  if (starts_with(head, "\xEF\xBB\xBF")) return {UnitWidth::Byte, 3, true};
  if (starts_with(head, "\xFF\xFE")) return {UnitWidth::Utf16Le, 2, false};
  if (starts_with(head, "\xFE\xFF")) return {UnitWidth::Utf16Be, 2, false};
  for (const std::string_view magic : {"%PDF", "\x89PNG", "GIF8", "\xFF\xD8\xFF", "{\\rtf", "\x1F\x8B", "Rar!", "7z\xBC\xAF"}) {
    if (starts_with(head, magic)) throw WorkbookError(WorkbookError::Kind::UnknownFormat);
  }
  std::array<std::size_t, 2> nuls{};  // at even and at odd offsets
  for (std::size_t i = 0; i < head.size(); ++i) nuls[i % 2] += head[i] == '\0';
  if (nuls[0] + nuls[1] == 0) return {};
  // UTF-16 without a BOM has its zeros on one side: a text, but one we
  // cannot tell the order of.
  const std::size_t units = head.size() / 2;
  if (std::max(nuls[0], nuls[1]) > units / 2 && std::min(nuls[0], nuls[1]) == 0) {
    throw WorkbookError(WorkbookError::Kind::TextEncoding);
  }
  throw WorkbookError(WorkbookError::Kind::UnknownFormat);
}

char preferred_delimiter(const std::filesystem::path& name) {
  const std::string extension = lowercase_extension(name);
  return extension == ".tsv" || extension == ".txt" ? '\t' : ',';
}

class TextBook final : public Book {
 public:
  TextBook(ByteSource& source, std::string sheet, char preferred, const ReadLimits& limits)
      : source_(source), sheet_(std::move(sheet)), preferred_(preferred), limits_(limits), start_(text_start(source)) {}

  std::vector<std::string> sheet_names() const override { return {sheet_}; }

  std::unique_ptr<SheetCells> read_window(std::string_view, int rows, int columns) override {
    try {
      return read_cells(rows, columns);
    } catch (WorkbookError& e) {
      if (!e.cell().empty()) e.sheet(sheet_);
      throw;
    }
  }

 private:
  std::unique_ptr<SheetCells> read_cells(int rows, int columns) {
    TextUnits sample(source_, start_.offset, start_.width, limits_);
    const char delimiter = detect_delimiter(sample, preferred_);

    struct Kept {
      int row, column;
      std::string bytes;
    };
    std::vector<Kept> kept;
    TextUnits units(source_, start_.offset, start_.width, limits_);
    DelimitedText text(units, delimiter, columns, false, limits_);
    bool utf8 = true;
    while (const TextField* field = text.next()) {
      if (field->row > rows) break;  // the rest of the file stays unread
      if (field->bytes.empty()) continue;
      utf8 = utf8 && is_well_formed_utf8(field->bytes);
      kept.push_back({field->row, field->column, field->bytes});
    }

    // Text that is valid UTF-8 is UTF-8; Shift_JIS seldom is.
    const TextEncoding encoding = start_.width == UnitWidth::Utf16Le   ? TextEncoding::Utf16Le
                                  : start_.width == UnitWidth::Utf16Be ? TextEncoding::Utf16Be
                                  : start_.utf8_bom || utf8            ? TextEncoding::Utf8
                                                                       : TextEncoding::Cp932;
    auto cells = std::make_unique<TextCells>(sheet_, rows, columns);
    for (Kept& field : kept) {
      std::optional<std::string> text_utf8 = decode_text(field.bytes, encoding);
      if (!text_utf8) throw WorkbookError(WorkbookError::Kind::TextEncoding);
      std::string().swap(field.bytes);  // the raw bytes go as their text comes
      cells->put(field.row, field.column, std::move(*text_utf8));
    }
    return cells;
  }

  ByteSource& source_;
  std::string sheet_;
  char preferred_;
  ReadLimits limits_;
  TextStart start_;
};

}  // namespace

std::unique_ptr<Book> open_text_book(ByteSource& source, const std::filesystem::path& name, const ReadLimits& limits) {
  std::string sheet = name.stem().string();
  if (sheet.empty()) sheet = name.filename().string();
  return std::make_unique<TextBook>(source, std::move(sheet), preferred_delimiter(name), limits);
}

}  // namespace hakohige

#include "workbook/workbook_error.h"

#include <algorithm>

namespace hakohige {

namespace {

using Kind = WorkbookError::Kind;

std::string quoted(const std::string& text) { return "「" + text + "」"; }

std::string in_parentheses(const std::string& text) {
  return text.empty() ? std::string() : "（" + text + "）";
}

// One line, whatever a hostile file put into a sheet or part name.
std::string one_line(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// What to do, after the sentence that says what is wrong.
std::string advice(const WorkbookError& e, std::string_view fallback) {
  return e.hint().empty() ? std::string(fallback) : e.hint();
}

constexpr std::string_view kSaveAgain = "表計算ソフトで開いて保存し直すか、新しい写しをもらってください。";
constexpr std::string_view kDataOnly = "データのシートだけを新しいブックに写して保存してください。";

// Faults of the file as a whole name its full path, so the user can find
// it; faults inside it name the file, then the part, sheet or cell.
std::string full_path(const WorkbookError& e) { return quoted(e.file().string()); }

std::string book(const WorkbookError& e) {
  const std::string name = e.file().filename().string();
  return "ワークブック" + quoted(name.empty() ? e.file().string() : name);
}

std::string book_part(const WorkbookError& e) {
  std::string where = book(e);
  if (!e.sheet().empty()) where += "のシート" + quoted(e.sheet());
  if (!e.part().empty()) where += "の部品" + quoted(e.part());
  return where;
}

std::string book_sheet(const WorkbookError& e) {
  return book(e) + "のシート" + quoted(e.sheet());
}

// A message stays one readable line even for a workbook of many sheets.
std::string sheet_list(const std::vector<std::string>& names) {
  constexpr std::size_t kListed = 12;
  if (names.empty()) return "シートが 1 枚もありません";
  std::string list = "あるシート：";
  for (std::size_t i = 0; i < names.size() && i < kListed; ++i) list += quoted(names[i]);
  if (names.size() > kListed) list += "ほか " + std::to_string(names.size() - kListed) + " 枚";
  return list;
}

}  // namespace

std::string sheet_substitution_note(std::string_view asked, std::string_view read) {
  return one_line("シート「" + std::string(asked) + "」はないため、「" + std::string(read) + "」を読みました。");
}

std::string byte_size_text(std::uint64_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " バイト";
}

std::string quoted_excerpt(std::string_view text) {
  constexpr std::size_t kLongest = 32;
  std::size_t n = std::min(text.size(), kLongest);
  while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return "「" + std::string(text.substr(0, n)) + (n < text.size() ? "…" : "") + "」";
}

const char* WorkbookError::what() const noexcept {
  switch (kind_) {
    case Kind::FileMissing: return "workbook file missing";
    case Kind::FileUnreadable: return "workbook file unreadable";
    case Kind::OutOfMemory: return "out of memory while reading the workbook";
    case Kind::ReaderFault: return "unexpected failure while reading the workbook";
    case Kind::FileChanged: return "workbook file changed while being read";
    case Kind::EmptyFile: return "workbook file is empty";
    case Kind::NotZip: return "not an .xlsx file";
    case Kind::LegacyWorkbook: return "old binary workbook";
    case Kind::Encrypted: return "password-protected workbook";
    case Kind::DamagedArchive: return "damaged zip archive";
    case Kind::NotWorkbook: return "zip archive without a workbook";
    case Kind::MissingPart: return "workbook part missing";
    case Kind::DamagedPart: return "workbook part damaged";
    case Kind::ForbiddenMarkup: return "document type declaration in workbook part";
    case Kind::LimitExceeded: return "workbook part too large";
    case Kind::SheetMissing: return "no sheet of that name";
    case Kind::NotWorksheet: return "sheet is not a worksheet";
    case Kind::BadCell: return "unreadable cell";
    case Kind::NumberTooLarge: return "number too large";
  }
  return "workbook error";
}

namespace {

std::string message_text(const WorkbookError& e) {
  switch (e.kind()) {
    case Kind::FileMissing:
      return "ワークブック" + full_path(e) + "が見つかりません。";
    case Kind::FileUnreadable:
      return "ワークブック" + full_path(e) + "を読み取れません" + in_parentheses(e.detail()) + "。" +
             advice(e, "ファイルをコンピューターにコピーしてから読み込んでください。");
    case Kind::FileChanged:
      return "ワークブック" + full_path(e) +
             "は読み込みの間に書き換えられました。保存が済んでから、もう一度読み込んでください。";
    case Kind::EmptyFile:
      return "ワークブック" + full_path(e) + "は空のファイル（0 バイト）です。" + advice(e, kSaveAgain);
    case Kind::NotZip:
      return full_path(e) + "は .xlsx 形式のワークブックではありません（zip 形式のファイルではありません）。";
    case Kind::LegacyWorkbook:
      return full_path(e) +
             "は古い形式（.xls）のファイルです。表計算ソフトで .xlsx 形式で保存し直してください。";
    case Kind::Encrypted:
      return "ワークブック" + full_path(e) +
             "はパスワードで保護されています。保護を外して保存し直してください。";
    case Kind::DamagedArchive:
      return "ワークブック" + full_path(e) + "は壊れています" + in_parentheses(e.detail()) + "。" + advice(e, kSaveAgain);
    case Kind::NotWorkbook:
      return full_path(e) + "は zip ファイルですが、.xlsx 形式のワークブックではありません" +
             in_parentheses(e.detail()) + "。";
    case Kind::MissingPart:
      return book_part(e) + "がありません。" + advice(e, kSaveAgain);
    case Kind::DamagedPart:
      return book_part(e) + "が壊れています" + in_parentheses(e.detail()) + "。" + advice(e, kSaveAgain);
    case Kind::ForbiddenMarkup:
      return book_part(e) + "に文書型宣言（DTD）があるため、安全のため読み込みません。";
    case Kind::LimitExceeded:
      if (!e.cell().empty()) {
        return book_sheet(e) + "のセル " + e.cell() + " で上限を超えたため読み込みません" + in_parentheses(e.detail()) +
               "。" + advice(e, kDataOnly);
      }
      return book_part(e) + "が大きすぎるため読み込みません" + in_parentheses(e.detail()) + "。" + advice(e, kDataOnly);
    case Kind::SheetMissing:
      return book(e) + "にシート" + quoted(e.sheet()) + "がありません（" + sheet_list(e.sheets()) + "）。";
    case Kind::NotWorksheet:
      return book_sheet(e) + "はワークシートではありません（グラフシートなど）。";
    case Kind::BadCell:
      return book_sheet(e) + "のセル " + e.cell() + " を読めません" + in_parentheses(e.detail()) + "。" +
             advice(e, "表計算ソフトで開いて保存し直してください。");
    case Kind::NumberTooLarge:
      return book_sheet(e) + "のセル " + e.cell() + " の数値が大きすぎます。";
    case Kind::OutOfMemory:
      return book(e) + "を読み込むためのメモリが足りません。ほかのアプリを閉じてから、もう一度読み込んでください。";
    case Kind::ReaderFault:
      return book(e) + "を読み込めませんでした（読み込みの途中で予期しない問題が起きました）。" +
             "表計算ソフトで保存し直してから、もう一度読み込んでください。";
  }
  return "ワークブックを読み込めません。";
}

}  // namespace

std::string japanese_message(const WorkbookError& error) { return one_line(message_text(error)); }

}  // namespace hakohige

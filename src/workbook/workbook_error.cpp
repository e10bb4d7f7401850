#include "workbook/workbook_error.h"

#include <algorithm>

#include "core/data_set.h"
#include "core/cell_value.h"
#include "workbook/file_extension.h"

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

// A text file is no workbook to its user; "ファイル" then.
std::string noun(const WorkbookError& e) {
  const std::string extension = lowercase_extension(e.file());
  return extension == ".csv" || extension == ".tsv" || extension == ".txt" ? "ファイル" : "ワークブック";
}

// The zip format a file's name promises: .ods for an .ods, else .xlsx.
std::string zip_format(const WorkbookError& e) {
  const std::string extension = lowercase_extension(e.file());
  return extension == ".ods" || extension == ".xlsm" ? extension : ".xlsx";
}

// Pasted cells come from no file.
constexpr std::string_view kPasted = "貼り付けた表";

std::string book(const WorkbookError& e) {
  if (e.file().empty()) return std::string(kPasted);
  const std::string name = e.file().filename().string();
  return noun(e) + quoted(name.empty() ? e.file().string() : name);
}

std::string book_part(const WorkbookError& e) {
  std::string where = book(e);
  if (!e.sheet().empty()) where += "のシート" + quoted(e.sheet());
  if (!e.part().empty()) where += "の部品" + quoted(e.part());
  return where;
}

std::string book_sheet(const WorkbookError& e) {
  if (e.file().empty()) return book(e);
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

std::string excerpt(std::string_view text) { return noted_text(text); }

}  // namespace

std::string sheet_substitution_note(std::string_view asked, std::string_view read) {
  return one_line("シート「" + std::string(asked) + "」はないため、「" + std::string(read) + "」を読みました。");
}

std::string byte_size_text(std::uint64_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " バイト";
}

std::string quoted_excerpt(std::string_view text) { return "「" + excerpt(text) + "」"; }

const char* WorkbookError::what() const noexcept {
  switch (kind_) {
    case Kind::FileMissing: return "workbook file missing";
    case Kind::FileUnreadable: return "workbook file unreadable";
    case Kind::OutOfMemory: return "out of memory while reading the workbook";
    case Kind::ReaderFault: return "unexpected failure while reading the workbook";
    case Kind::FileChanged: return "workbook file changed while being read";
    case Kind::EmptyFile: return "workbook file is empty";
    case Kind::NotZip: return "not a zip file";
    case Kind::LegacyWorkbook: return "binary workbook older than .xls";
    case Kind::Encrypted: return "password-protected workbook";
    case Kind::UnknownFormat: return "file of an unknown format";
    case Kind::NumbersDocument: return ".numbers document";
    case Kind::TextEncoding: return "text neither UTF-8 nor Shift_JIS";
    case Kind::DamagedArchive: return "damaged zip archive";
    case Kind::NotWorkbook: return "archive without a workbook";
    case Kind::MissingPart: return "workbook part missing";
    case Kind::DamagedPart: return "workbook part damaged";
    case Kind::ForbiddenMarkup: return "document type declaration in workbook part";
    case Kind::LimitExceeded: return "workbook part too large";
    case Kind::SheetMissing: return "no sheet of that name";
    case Kind::NotWorksheet: return "sheet is not a worksheet";
    case Kind::BadCell: return "unreadable cell";
    case Kind::NumberTooLarge: return "number too large";
    case Kind::NothingPasted: return "nothing to paste";
    case Kind::BrokenLink: return "broken shared link";
  }
  return "workbook error";
}

namespace {

std::string message_text(const WorkbookError& e) {
  switch (e.kind()) {
    case Kind::FileMissing:
      return noun(e) + full_path(e) + "が見つかりません。";
    case Kind::FileUnreadable:
      return noun(e) + full_path(e) + "を読み取れません" + in_parentheses(e.detail()) + "。" +
             advice(e, "ファイルをコンピューターにコピーしてから読み込んでください。");
    case Kind::FileChanged:
      return noun(e) + full_path(e) +
             "は読み込みの間に書き換えられました。保存が済んでから、もう一度読み込んでください。";
    case Kind::EmptyFile:
      return noun(e) + full_path(e) + "は空のファイル（0 バイト）です。" + advice(e, kSaveAgain);
    case Kind::NotZip:
      return full_path(e) + "は " + zip_format(e) + " 形式のワークブックではありません（zip 形式のファイルではありません）。";
    case Kind::LegacyWorkbook:
      return full_path(e) +
             "は .xls より古い形式（1997 年より前）のワークブックです。表計算ソフトで .xlsx 形式で保存し直してください。";
    case Kind::Encrypted:
      return "ワークブック" + full_path(e) +
             "はパスワードで保護されています。保護を外して保存し直してください。";
    case Kind::UnknownFormat:
      return full_path(e) +
             "は読み込める形式のファイルではありません。表計算ソフトで .xlsx か .csv の形式で保存し直してください。";
    case Kind::NumbersDocument:
      return full_path(e) +
             "は .numbers 形式の書類のため読み込めません。作ったアプリで .xlsx か .csv の形式に書き出してください。";
    case Kind::TextEncoding:
      return noun(e) + full_path(e) +
             "の文字コードが UTF-8 でも Shift_JIS でもありません。表計算ソフトで「CSV UTF-8」の形式で保存し直してください。";
    case Kind::DamagedArchive:
      return noun(e) + full_path(e) + "は壊れています" + in_parentheses(e.detail()) + "。" + advice(e, kSaveAgain);
    case Kind::NotWorkbook:
      return full_path(e) + "は zip ファイルですが、" + zip_format(e) + " 形式のワークブックではありません" +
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
    case Kind::NothingPasted:
      return "クリップボードに貼り付けられる表がありません。表計算ソフトや Web ページで表の範囲を選んでコピーしてから、"
             "もう一度貼り付けてください。";
    case Kind::BrokenLink:
      return "共有リンクのデータを読めません" + in_parentheses(e.detail()) + "。" +
             advice(e, "リンクを最後まで全部コピーし直して開くか、共有した人にもう一度共有してもらってください。");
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

namespace {

// A text as a tally shows it: without the blanks around it, which look
// like nothing (「欠席 」 is 「欠席」); one of blanks only looks like an
// empty cell, so the tally says what it is.
std::string shown_text(std::string_view text) {
  const auto blank_at = [](std::string_view t, bool front) -> std::size_t {
    for (const std::string_view blank : {" ", "\t", "\n", "\r", "\u3000", "\u00A0"}) {
      if (front ? t.starts_with(blank) : t.ends_with(blank)) return blank.size();
    }
    return 0;
  };
  for (std::size_t n; (n = blank_at(text, true)) > 0;) text.remove_prefix(n);
  for (std::size_t n; (n = blank_at(text, false)) > 0;) text.remove_suffix(n);
  return text.empty() ? "スペース" : std::string(text);
}

// The texts of the cells, each with how many cells hold it, the most
// frequent first: 「欠席 3、公欠 1」; past three texts, 「、ほか 2 個」.
std::string text_tally(const std::vector<NotedCell>& cells) {
  constexpr std::size_t kTexts = 3;
  std::vector<std::pair<std::string, int>> tally;
  for (const NotedCell& cell : cells) {
    const std::string text = shown_text(cell.text);
    const auto same = std::find_if(tally.begin(), tally.end(), [&](const auto& entry) { return entry.first == text; });
    if (same != tally.end()) {
      ++same->second;
    } else {
      tally.emplace_back(text, 1);
    }
  }
  std::stable_sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string out;
  int rest = static_cast<int>(cells.size());
  for (std::size_t i = 0; i < tally.size() && i < kTexts; ++i) {
    if (i > 0) out += "、";
    out += tally[i].first + " " + std::to_string(tally[i].second);
    rest -= tally[i].second;
  }
  if (rest > 0) out += "、ほか " + std::to_string(rest) + " 個";
  return out;
}

std::string count_text(std::size_t count) { return std::to_string(count) + " 個"; }

// 「C4『1,500』を 1、C7『12.5 cm』を 12.5 として読みました（ほか 3 個）」.
std::string leading_numbers(const std::vector<NotedCell>& cells) {
  constexpr std::size_t kCells = 2;
  std::string out;
  for (std::size_t i = 0; i < cells.size() && i < kCells; ++i) {
    if (i > 0) out += "、";
    out += cells[i].cell + "『" + cells[i].text + "』を " + number_text(cells[i].number);
  }
  out += " として読みました";
  if (cells.size() > kCells) out += "（ほか " + count_text(cells.size() - kCells) + "）";
  return out;
}

}  // namespace

std::string note_message(const ImportNote& note) {
  using Kind = ImportNote::Kind;
  const std::string series = note.series + "：";
  const std::string texts = "文字のセル " + count_text(note.cells.size());
  switch (note.kind) {
    case Kind::TextsReadAsZero:
      return one_line(series + texts + "（" + text_tally(note.cells) + "）を 0 として読みました");
    case Kind::NoNumbers:
      return one_line(series + "数のセルがありません（" + texts + (note.left_out ? "を除きました）" : "を 0 として読みました）"));
    case Kind::LeadingNumbers:
      return one_line(series + leading_numbers(note.cells));
    case Kind::MissingSkipped: {
      std::string what;
      if (!note.cells.empty()) what = texts + "（" + text_tally(note.cells) + "）";
      if (!note.cells.empty() && note.count > 0) what += "と";
      if (note.count > 0) what += "空白のセル " + count_text(static_cast<std::size_t>(note.count));
      return one_line(series + what + "を除いて読みました");
    }
    case Kind::BlankEndsSeries:
      return one_line(series + note.blank + " が空白のため、" + note.cell + " から下の " +
                      count_text(static_cast<std::size_t>(note.count)) + "は読みませんでした");
    case Kind::ColumnsLeftOut:
      return one_line(note.sheet + " " + note.cell + " から右の " + std::to_string(note.count) + " 列は読みませんでした（系列は " +
                      std::to_string(kSeriesSlots) + " 個まで）");
    case Kind::RowsLeftOut:
      return one_line(note.sheet + " " + note.cell + " から下の " + std::to_string(note.count) + " 行は読みませんでした（値は " +
                      std::to_string(kMaxValues) + " 個まで）");
  }
  return {};
}

std::vector<std::string> note_lines(const std::vector<ImportNote>& notes, std::size_t shown) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < notes.size() && i < shown; ++i) lines.push_back(note_message(notes[i]));
  if (notes.size() > shown) lines.push_back("ほか " + std::to_string(notes.size() - shown) + " 個");
  return lines;
}

std::string load_notes_message(const std::vector<ImportNote>& notes) {
  constexpr std::size_t kShown = 10;
  if (notes.empty()) return {};
  std::string text = "データを読み込みました。次の点を確かめて、必要ならデータを直してください。\n";
  for (const std::string& line : note_lines(notes, kShown)) text += "\n・" + line;
  return text;
}

}  // namespace hakohige

/*
 * Sends data sets through share links and compares what comes back, then checks the message given
 * for each kind of link that cannot be read. Sound data takes the writer's route, share_link or
 * share_fragment, and returns through open_link, which reads the link and imports its cells.
 * Broken data is written by hand as text with tabs between fields and packed by fragment_of. The
 * tests share no state, and their errors arrive as a WorkbookError that is compared by its
 * Japanese text.
 */
#include "share/share_link.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "workbook/import.h"
#include "workbook/paste/pasted_block.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;

// Runs both halves of opening, since the link yields cells and only the import turns them into a
// data set. Missing values are skipped if either the link or the receiver asks for it, so a link
// made with skipping cannot be opened without it. A WorkbookError from either half passes through
// to the caller.
Imported open_link(std::string_view link, bool skip_missing_here = false) {
  SharedSheet shared = read_share_link(link);
  ImportOptions options;
  options.skip_missing = shared.skip_missing || skip_missing_here;
  return ImportSheetCells(*shared.cells, options);
}

// The data as the link carries it: every field a front end shows.
void expect_same_data(const DataSet& sent, const DataSet& opened) {
  EXPECT_EQ(opened.title, sent.title);
  EXPECT_EQ(opened.unit, sent.unit);
  EXPECT_EQ(opened.sheet, sent.sheet);
  // The sizes must agree before the loop indexes opened.series. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(opened.series.size(), sent.series.size());
  for (std::size_t s = 0; s < sent.series.size(); ++s) {
    const Series& a = sent.series[s];
    const Series& b = opened.series[s];
    SCOPED_TRACE(text_form(a.name));
    EXPECT_EQ(b.column, a.column);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.values, a.values);  // the very doubles, not near ones
    EXPECT_EQ(b.rows, a.rows);
    // The opened series may hold more cells than there are values, so only the cells paired with a
    // sent value are compared.
    ASSERT_GE(b.cells.size(), a.values.size());
    for (std::size_t i = 0; i < a.values.size(); ++i) EXPECT_EQ(b.cells[i], a.cells[i]) << "value " << i;
  }
}

// A fragment of the current form made by hand from its text form.
std::string fragment_of(std::string_view text, std::string_view version = "1") {
  // The text is packed as a raw deflate stream, since window bits of -15 leave out the zlib header
  // and checksum. The result is then written in base64 with the URL alphabet and put behind "#d=",
  // the version and a dot. Passing another version gives a link whose packing is sound but whose
  // version is refused.
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  // zlib's next_in is not const by default, though deflate only reads from it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out = "#d=" + std::string(version) + ".";
  // Old bits are never cleared. They shift out at the top of the unsigned word, and the mask below
  // picks just the six wanted.
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : packed) {
    // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite the
    // bits still held.
    bits = (bits << 8) | static_cast<unsigned char>(c);
    // Six bits leave at a time, from the top. After one byte 8 are held, so one character goes out
    // and 2 stay; the second byte makes 10, leaving 4; the third makes 12, which gives two
    // characters and leaves none.
    for (held += 8; held >= 6;) out += kAlphabet[(bits >> (held -= 6)) & 0x3F];
  }
  // The last 2 or 4 bits are filled up with zeros on the right, and no "=" padding follows, so one
  // byte becomes two characters and two bytes three.
  if (held > 0) out += kAlphabet[(bits << (6 - held)) & 0x3F];
  return out;
}

std::string message_of(std::string_view link) {
  try {
    open_link(link);
  } catch (const WorkbookError& e) {
    return japanese_message(e);
  }
  // No expected message equals this text, so a broken link that opens by mistake fails the
  // comparison.
  return "(opened)";
}

TEST(ShareLink, EverySheetOfTheBundledWorkbookComesBackAsRead) {
  const fs::path workbook = fs::path(HAKOHIGE_BINARY_DIR) / "app" / "データC2.xlsx";
  for (const bool skip : {false, true}) {
    for (const std::string& sheet : list_sheets(workbook).names) {
      SCOPED_TRACE(sheet + (skip ? " 欠測を除いて" : ""));
      const Imported sent = ImportDataSheet(workbook, sheet, ImportOptions{skip});
      const std::string link = share_link("https://school.example/hakohige/index.html", sent.data, skip);
      EXPECT_TRUE(link.starts_with("https://school.example/hakohige/index.html#d=1."));
      expect_same_data(sent.data, open_link(link).data);
    }
  }
}

// Kinds and texts that a plain text form would lose.
TEST(ShareLink, KeepsEveryKindOfCellAsItWas) {
  DataSet data;
  data.title = CellValue::of_number(2024);
  data.unit = CellValue::of_text("点\t（満点\\100）\n二行目");
  data.sheet = "データ１";
  auto series = [](int column, CellValue name, std::vector<CellValue> cells) {
    Series s{column, std::move(name), std::move(cells), {}, {}};
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
      // These values are only a start, as both series have theirs replaced below by what the
      // import should give.
      s.values.push_back(s.cells[i].number);
      s.rows.push_back(static_cast<int>(i) + 2);
    }
    return s;
  };
  // 0.1 + 0.2 is 0.30000000000000004. The cell must come back as that very double although its
  // value is read as 0.3. 5e-324 is the smallest double above zero.
  data.series.push_back(series(0, CellValue::of_text("1組"),
                               {CellValue::of_number(9.3), CellValue::of_number(0.1 + 0.2), CellValue::of_number(-1e-7),
                                CellValue::of_number(1e300), CellValue::of_number(5e-324)}));
  data.series.push_back(series(11, CellValue::of_number(3), {CellValue::of_boolean(true), CellValue::of_text("9.0"),
                                                             CellValue::of_text("欠席"), CellValue::of_error("#N/A")}));
  // The values as the import reads them: a number through its 15 digits.
  data.series[0].values = {9.3, 0.3, -1e-7, 1e300, 5e-324};
  // The text "9.0" counts as the number 9, while the boolean, the other text and the error give 0
  // and keep their places.
  data.series[1].values = {0, 9, 0, 0};
  const Imported opened = open_link(share_link("https://a.example/", data, false));
  expect_same_data(data, opened.data);
}

// Read with 欠測を除いて読む, the values keep their rows, and the link opens
// them so even where the receiver reads otherwise.
TEST(ShareLink, DataReadPastMissingValuesKeepsTheirRows) {
  const fs::path book = fs::path(HAKOHIGE_SOURCE_DIR) / "tests/workbook/fixtures/gradebook/gradebook.xlsx";
  const std::string sheet = list_sheets(book).names.front();
  const Imported sent = ImportDataSheet(book, sheet, ImportOptions{true});
  const std::string link = share_link("http://10.0.0.5/", sent.data, true);
  // The receiver does not ask for skipping here, so the request has to come from the link itself.
  const Imported opened = open_link(link);
  expect_same_data(sent.data, opened.data);
  // 国語 has 「欠席」 and 「公欠」 between its values: gaps to keep.
  ASSERT_GE(sent.data.series.size(), 2u);
  EXPECT_EQ(sent.data.series[1].rows, (std::vector<int>{2, 4, 5, 7}));
}

TEST(ShareLink, FindsTheDataInWhateverOfTheLinkWasCopied) {
  DataSet data;
  data.title = CellValue::of_text("小テスト");
  data.series.push_back(Series{0, CellValue::of_text("A"), {CellValue::of_number(4)}, {4}, {2}});
  const std::string fragment = share_fragment(data, false);
  std::string wrapped = fragment;
  // The fragment starts with "d=1.", so position 12 lies within the packed data, where a line
  // break must be ignored.
  wrapped.insert(12, "\r\n  ");
  for (const std::string& link : {"https://x.example/p/?q=1#" + fragment, "#" + fragment, fragment,
                                  "https://x.example/#view=2&" + fragment, "#" + wrapped}) {
    SCOPED_TRACE(link);
    EXPECT_EQ(open_link(link).data.series.at(0).values, std::vector<double>{4});
  }
  EXPECT_TRUE(carries_share_data("https://x.example/#" + fragment));
  EXPECT_FALSE(carries_share_data("https://x.example/index.html"));
  EXPECT_FALSE(carries_share_data("データ.xlsx"));
  // A link made from a link's address replaces its data.
  EXPECT_EQ(share_link("https://x.example/#d=1.old", data, false), "https://x.example/#" + fragment);
}

TEST(ShareLink, BrokenLinksSayWhatIsWrong) {
  const std::string again = "リンクを最後まで全部コピーし直して開くか、共有した人にもう一度共有してもらってください。";
  // A whole first line has four fields, the last one empty here. A leading quote marks a field as
  // text.
  const std::string head = "'題\t'点\t'データ１\t";
  // Columns run from B to M, so the thirteenth series falls on B again. The expected message is
  // about the number of series, which must therefore be found before the repeated column.
  const std::string many_series = [&] {
    std::string t = head;
    for (int k = 0; k < 13; ++k) t += std::string("\n") + static_cast<char>('B' + k % 12) + "\t'A\t1";
    return t;
  }();
  // The column and the name take the first two fields, so value 501 is field 503, the place the
  // message names.
  const std::string many_values = [&] {
    std::string t = head + "\nB\t'A";
    for (int i = 0; i < 501; ++i) t += "\t1";
    return t;
  }();
  const std::string good = fragment_of(head + "\nB\t'A\t1\t2");
  // Most messages end in the advice to copy the link again. It is absent where that would not
  // help: no data in the link, a version that cannot be read, or a link that is too long. The 9
  // MiB of zeros pack into a short link, so that case tests the limit on the unpacked text and not
  // the one on the link.
  const struct {
    std::string link;
    std::string message;
  } cases[] = {
      {"https://x.example/index.html",
       "共有リンクのデータを読めません（リンクに #d= で始まるデータがありません）。「このデータを共有」で作ったリンクを、最後まで全部コピーして開いてください。"},
      {fragment_of(head, "2"),
       "共有リンクのデータを読めません（このプログラムの読めない版「2」のデータです）。新しい版の箱ひげで開いてください。"},
      {"#d=abc", "共有リンクのデータを読めません（データの版がありません）。" + again},
      {"#d=1.ab*c", "共有リンクのデータを読めません（リンクに使えない文字「*」があります）。" + again},
      {good.substr(0, good.size() - 4),
       "共有リンクのデータを読めません（リンクが途中で切れているか、書き換えられています）。" + again},
      {"#d=1.AAAAAAAA", "共有リンクのデータを読めません（リンクが途中で切れているか、書き換えられています）。" + again},
      {fragment_of("'題\t'点"), "共有リンクのデータを読めません（1 行目の項目の数が正しくありません）。" + again},
      {fragment_of(many_series), "共有リンクのデータを読めません（系列が 12 を超えます）。" + again},
      {fragment_of(many_values), "共有リンクのデータを読めません（2 行目 503 番目：値が 500 個を超えます）。" + again},
      {fragment_of(head + "\nN\t'A\t1"),
       "共有リンクのデータを読めません（2 行目 1 番目：列「N」は B から M のどれでもありません）。" + again},
      {fragment_of(head + "\nC\t'A\t1\nC\t'B\t2"), "共有リンクのデータを読めません（3 行目 1 番目：C 列が 2 度あります）。" + again},
      {fragment_of(head + "\nB\t'A\t1,5"), "共有リンクのデータを読めません（2 行目 3 番目：数値「1,5」を読めません）。" + again},
      {fragment_of(head + "\nB\t'A\t1e999"), "共有リンクのデータを読めません（2 行目 3 番目：数値「1e999」を読めません）。" + again},
      {fragment_of(head + "\nB\t'A\t'\\x"), "共有リンクのデータを読めません（2 行目 3 番目：文字の書き方が正しくありません）。" + again},
      {fragment_of(head + "\nB\t'A\t=YES"), "共有リンクのデータを読めません（2 行目 3 番目：値「=YES」を読めません）。" + again},
      {fragment_of(std::string(9u << 20, '0')), "共有リンクのデータを読めません（データが 8 MiB を超えます）。" + again},
      {"#d=1." + std::string(kMaxShareLinkChars, 'A'),
       "共有リンクのデータを読めません（リンクが 1048576 文字を超えます）。データを減らして共有し直してもらうか、ファイルで受け取ってください。"},
  };
  for (const auto& c : cases) {
    // One link has over a million characters, so the trace shows just its start.
    SCOPED_TRACE(c.link.substr(0, 60));
    EXPECT_EQ(message_of(c.link), c.message);
  }
  EXPECT_EQ(message_of(good), "(opened)");  // the table's faults are each a single change from this
}

// deflateBound falls a byte short for a raw stream of a few incompressible
// bytes; the packing must still end the stream, and the link read back
// to the text it carries (not data: its first field is read and refused,
// where a stream cut short would be told as a link cut short).
TEST(ShareLink, PacksAFewIncompressibleBytesWhole) {
  const std::string bytes = "\x98\xe6\xac\xff\xff\xff\xf8\xa0\xe5\xff\xf6\xff\xff\xb8\xad";
  std::string fragment;
  ASSERT_NO_THROW(fragment = share_fragment_of_text(bytes));
  EXPECT_TRUE(message_of(fragment).starts_with("共有リンクのデータを読めません（1 行目 1 番目：")) << message_of(fragment);
}

TEST(ShareLink, KeepsToTheTextLimitsOfTheReaders) {
  ReadLimits limits;
  limits.max_string_bytes = 8;
  limits.max_text_bytes = 20;
  // Calls read_share_link directly, because open_link has no way to pass limits.
  const auto message = [&](const std::string& text) {
    try {
      read_share_link(fragment_of(text), limits);
    } catch (const WorkbookError& e) {
      return japanese_message(e);
    }
    return std::string("(read)");
  };
  EXPECT_EQ(message("'123456789\t\t\t"),
            "共有リンクのデータを読めません（1 行目 1 番目：文字列が 8 バイト を超えます）。"
            "リンクを最後まで全部コピーし直して開くか、共有した人にもう一度共有してもらってください。");
  // Each string is within its own limit of 8 bytes. Two together stay within 20 and the third goes
  // past, so the third field is the one named.
  EXPECT_EQ(message("'1234567\t'1234567\t'1234567\t"),
            "共有リンクのデータを読めません（1 行目 3 番目：文字列の合計が 20 バイト を超えます）。"
            "リンクを最後まで全部コピーし直して開くか、共有した人にもう一度共有してもらってください。");
  EXPECT_EQ(message("'1234567\t'1234567\t\t"), "(read)");
}

}  // namespace
}  // namespace hakohige

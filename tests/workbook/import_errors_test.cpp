// Bad workbooks: each gives its one-line Japanese message, naming the
// file, part, sheet or cell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "temp_dir.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"
#include "xls_fixture.h"
#include "xlsx_fixture.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::HandMade;
using test_support::TempDir;
using test_support::XlsxWriter;
using test_support::write_bytes;

// An OLE compound file whose directory holds streams of these names, as a
// password-protected workbook or an old .xls has (MS-CFB 2.6).
std::string compound_file(const std::vector<std::u16string>& streams) {
  std::string bytes(512, '\0');
  const unsigned char magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  bytes.replace(0, 8, reinterpret_cast<const char*>(magic), 8);
  std::vector<std::u16string> entries = {u"Root Entry"};
  entries.insert(entries.end(), streams.begin(), streams.end());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string entry(128, '\0');
    for (std::size_t c = 0; c < entries[i].size(); ++c) {
      entry[2 * c] = static_cast<char>(entries[i][c] & 0xFF);
      entry[2 * c + 1] = static_cast<char>(entries[i][c] >> 8);
    }
    entry[64] = static_cast<char>((entries[i].size() + 1) * 2);
    entry[66] = i == 0 ? 5 : 2;  // root storage, then streams
    bytes += entry;
  }
  return bytes;
}

// The sheets a good workbook has; the data sheet as hand-written XML.
HandMade data_book(const std::string& sheet_data, const std::string& shared_strings = "") {
  HandMade book;
  book.sheets = {{"サンプル", ""}, {"データ１", sheet_data}};
  (shared_strings.starts_with("<!DOCTYPE") ? book.shared_strings_document : book.shared_strings) = shared_strings;
  return book;
}

std::string good_xlsx(const TempDir& dir) {
  const auto path = dir / "good.xlsx";
  XlsxWriter w(path);
  w.sheet("データ１").text(1, 1, "t");
  for (int n = 1; n <= 200; ++n) w.text(1, 2, "s").number(n + 1, 2, n);
  w.close();
  return test_support::read_bytes(path);
}

TEST(ImportErrors, TellWhatIsWrongAndWhere) {
  const TempDir dir;
  const std::string good = good_xlsx(dir);
  std::string billion_laughs = "<!DOCTYPE sst [<!ENTITY a 'aaaaaaaaaa'>";
  for (char c = 'b'; c <= 'j'; ++c) {
    std::string refs;
    for (int i = 0; i < 10; ++i) refs += std::string("&") + static_cast<char>(c - 1) + ";";
    billion_laughs += std::string("<!ENTITY ") + c + " '" + refs + "'>";
  }
  const std::string bomb_sheet = "<row r='1'><c r='A1' t='s'><v>0</v></c></row>";

  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;  // nothing made: the file is missing
    const char* sheet;
    const char* message;  // {path}: the full path, {file}: its name
  } cases[] = {
      {"missing file", nullptr, "データ１", "ワークブック「{path}」が見つかりません。"},
      {"empty file", [](auto& p) { write_bytes(p, ""); }, "データ１", "ワークブック「{path}」は空のファイル（0 バイト）です。表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
      {"not a zip", [](auto& p) { write_bytes(p, "タイトル,単位\n1,2\n"); }, "データ１",
       "「{path}」は .xlsx 形式のワークブックではありません（zip 形式のファイルではありません）。"},
      {"truncated zip", [&](auto& p) { write_bytes(p, good.substr(0, good.size() / 2)); }, "データ１",
       "ワークブック「{path}」は壊れています（zip の目録が見つかりません。途中で切れている可能性があります）。"
       "表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
      {"password-protected",
       [](auto& p) { write_bytes(p, compound_file({u"\x06" u"DataSpaces", u"EncryptionInfo", u"EncryptedPackage"})); },
       "データ１", "ワークブック「{path}」はパスワードで保護されています。保護を外して保存し直してください。"},
      {"a workbook older than .xls",
       [](auto& p) {
         // A BIFF5 BOF: version 0x0500, workbook globals.
         const std::string bof("\x09\x08\x08\x00\x00\x05\x05\x00\x00\x00\x00\x00", 12);
         write_bytes(p, test_support::compound_file_bytes({{u"Book", bof}, {u"\x05SummaryInformation", "x"}}));
       },
       "データ１",
       "「{path}」は .xls より古い形式（1997 年より前）のワークブックです。表計算ソフトで .xlsx 形式で保存し直してください。"},
      {"a folder", [](auto& p) { std::filesystem::create_directory(p); }, "データ１",
       "ワークブック「{path}」を読み取れません（ファイルではなくフォルダーです）。ワークブックのファイルを選んでください。"},
      {"a symbolic link loop", [](auto& p) { std::filesystem::create_symlink(p, p); }, "データ１",
       "ワークブック「{path}」を読み取れません（シンボリックリンクが循環しています）。リンクではなく元のファイルを選んでください。"},
      {"a named pipe", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "データ１",
       "ワークブック「{path}」を読み取れません（通常のファイルではありません）。ワークブックのファイルを選んでください。"},
      {"a zip of something else", [](auto& p) { write_bytes(p, test_support::zip_bytes({{"word/document.xml", "<w/>"}})); },
       "データ１", "「{path}」は zip ファイルですが、.xlsx 形式のワークブックではありません（ワークブックの部品がありません）。"},
      {"missing sheet", [&](auto& p) { write_bytes(p, test_support::hand_made(data_book(""))); }, "データ2",
       "ワークブック「{file}」にシート「データ2」がありません（あるシート：「サンプル」「データ１」）。"},
      {"entity bomb",
       [&](auto& p) { write_bytes(p, test_support::hand_made(data_book(bomb_sheet, billion_laughs + "]><sst><si><t>&j;</t></si></sst>"))); },
       "データ１",
       "ワークブック「{file}」のシート「データ１」の部品「xl/sharedStrings.xml」に文書型宣言（DTD）があるため、安全のため読み込みません。"},
      {"zip bomb",
       [&](auto& p) { write_bytes(p, test_support::hand_made(data_book(bomb_sheet + std::string(24u << 20, ' ')))); },
       "データ１",
       "ワークブック「{file}」のシート「データ１」の部品「xl/worksheets/sheet2.xml」が大きすぎるため読み込みません"
       "（圧縮率が異常に高く、zip 爆弾の疑いがあります）。データのシートだけを新しいブックに写して保存してください。"},
      {"zip bomb in the shared strings",
       [&](auto& p) {
         std::string items;
         while (items.size() < (24u << 20)) items += "<si><t>x</t></si>";
         write_bytes(p, test_support::hand_made(data_book("<row r='1'><c r='A1' t='s'><v>2000000</v></c></row>", items)));
       },
       "データ１",
       "ワークブック「{file}」のシート「データ１」の部品「xl/sharedStrings.xml」が大きすぎるため読み込みません"
       "（圧縮率が異常に高く、zip 爆弾の疑いがあります）。データのシートだけを新しいブックに写して保存してください。"},
      {"malformed sheet", [&](auto& p) { write_bytes(p, test_support::hand_made(data_book("<row r='1'><c></row>"))); },
       "データ１",
       "ワークブック「{file}」のシート「データ１」の部品「xl/worksheets/sheet2.xml」が壊れています"
       "（XML の開始タグと終了タグが対応していません、2 行目）。表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
      {"number too large",
       [&](auto& p) {
         XlsxWriter w(p);
         w.sheet("データ１").text(1, 3, "C");
         for (int row = 2; row <= 6; ++row) w.number(row, 3, row);
         w.text(7, 3, "1E999").close();
       },
       "データ１", "ワークブック「{file}」のシート「データ１」のセル C7 の数値が大きすぎます。"},
      {"two values in one cell",
       [&](auto& p) {
         write_bytes(p, test_support::hand_made(data_book(
                            "<row r='1'><c r='B1' t='inlineStr'><is><t>x</t></is></c></row>"
                            "<row r='2'><c r='B2'><v>2</v><v>5</v></c></row>")));
       },
       "データ１", "ワークブック「{file}」のシート「データ１」のセル B2 を読めません（値が 2 つあります）。表計算ソフトで開いて保存し直してください。"},
      {"shared string out of range",
       [&](auto& p) { write_bytes(p, test_support::hand_made(data_book("<row r='1'><c r='A1' t='s'><v>5</v></c></row>", "<si><t>x</t></si>"))); },
       "データ１", "ワークブック「{file}」のシート「データ１」のセル A1 を読めません（共有文字列の 5 番がありません）。"
       "表計算ソフトで開いて保存し直してください。"},
      {"shared string beyond the limit",
       [&](auto& p) { write_bytes(p, test_support::hand_made(data_book("<row r='1'><c r='A1' t='s'><v>2097152</v></c></row>", "<si><t>x</t></si>"))); },
       "データ１",
       "ワークブック「{file}」のシート「データ１」のセル A1 で上限を超えたため読み込みません"
       "（共有文字列の番号 2097152 が上限 2097151 を超えます）。データのシートだけを新しいブックに写して保存してください。"},
      {"a number of five million digits",
       [&](auto& p) {
         write_bytes(p, test_support::hand_made(data_book("<row r='1'><c r='C1' t='inlineStr'><is><t>C</t></is></c></row>"
                                                          "<row r='2'><c r='C2'><v>" + std::string(5000000, '7') + "</v></c></row>")));
       },
       "データ１",
       "ワークブック「{file}」のシート「データ１」のセル C2 で上限を超えたため読み込みません"
       "（数値が 256 文字を超えます）。データのシートだけを新しいブックに写して保存してください。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = dir / (std::string(c.what) + ".xlsx");
    if (c.make) c.make(path);
    std::string expected = c.message;
    for (const auto& [key, value] : {std::pair{"{path}", path.string()}, std::pair{"{file}", path.filename().string()}}) {
      if (const std::size_t at = expected.find(key); at != std::string::npos) expected.replace(at, std::string(key).size(), value);
    }
    try {
      ImportDataSheet(path, c.sheet);
      ADD_FAILURE() << "no error";
    } catch (const WorkbookError& e) {
      EXPECT_EQ(japanese_message(e), expected);
    }
  }
}

// Whatever names a file holds, the message is one line of bounded length.
TEST(ImportErrors, MessagesStayOneLine) {
  const TempDir dir;
  HandMade book;
  book.sheets.clear();
  for (int i = 1; i <= 14; ++i) {
    std::string name(1, 'S');
    name += std::to_string(i);
    if (i == 1) name += "&#10;x";  // a line feed in the name
    book.sheets.push_back({name, ""});
  }
  test_support::write_bytes(dir / "many.xlsx", test_support::hand_made(book));
  try {
    ImportDataSheet(dir / "many.xlsx", "データ１");
    ADD_FAILURE();
  } catch (const WorkbookError& e) {
    EXPECT_EQ(japanese_message(e),
              "ワークブック「many.xlsx」にシート「データ１」がありません（あるシート：「S1 x」「S2」「S3」「S4」「S5」"
              "「S6」「S7」「S8」「S9」「S10」「S11」「S12」ほか 2 枚）。");
  }
}

}  // namespace
}  // namespace hakohige

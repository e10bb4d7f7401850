// Writes small workbooks into a folder, as seeds for the fuzz targets: one
// of each kind of cell, writer's habit and trap the reader tests cover, so
// that the fuzzer starts from every path instead of finding them first.
// Each target has its subfolder: workbook/ (.xlsx, for the whole import),
// csv/, ods/ and xls/.
//   fuzz_seeds FOLDER
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "xls_fixture.h"
#include "xlsx_fixture.h"
#include "zip_fixture.h"

namespace {

using hakohige::test_support::HandMade;
namespace fs = std::filesystem;

// Rows 1..count of column B, and the title and a name: a small data sheet.
std::string data_rows(int count) {
  std::string rows = "<row r='1'><c r='A1' t='s'><v>0</v></c><c r='B1' t='s'><v>1</v></c></row>";
  for (int r = 2; r <= count + 1; ++r) {
    rows += "<row r='" + std::to_string(r) + "'><c r='B" + std::to_string(r) + "'><v>" + std::to_string(r * 3 % 17) + "</v></c></row>";
  }
  return rows;
}

const char* kStrings = "<si><t>題</t></si><si><r><t>１</t></r><r><t>組</t></r><rPh sb='0' eb='1'><t>クミ</t></rPh></si>"
                       "<si><t>_x000D_x_x005F_x0041_</t></si>";

std::vector<std::pair<std::string, HandMade>> hand_made_books() {
  std::vector<std::pair<std::string, HandMade>> books;
  const auto add = [&](std::string name, std::string sheet, auto&& adjust) {
    HandMade book;
    book.sheets = {{"データ１", std::move(sheet)}, {"サンプル", data_rows(2)}};
    book.shared_strings = kStrings;
    adjust(book);
    books.emplace_back(std::move(name), std::move(book));
  };
  const auto as_is = [](HandMade&) {};
  add("plain", data_rows(20), as_is);
  add("strict", data_rows(5), [](HandMade& b) { b.strict = true; });
  add("prefixed", data_rows(5), [](HandMade& b) { b.prefix = "x"; b.absolute_targets = true; });
  add("elsewhere", data_rows(5), [](HandMade& b) { b.workbook_part = "wb/book.xml"; });
  add("kinds",
      "<row r='1'><c r='A1' t='inlineStr'><is><r><t>東京</t></r><rPh><t>トウキョウ</t></rPh></is></c>"
      "<c r='B1' t='str'><f>\"a\"</f><v>a</v></c><c r='C1' t='b'><v>1</v></c><c r='D1' t='e'><v>#N/A</v></c>"
      "<c r='E1' t='d'><v>2024-04-01T12:00:00</v></c><c r='F1' t='s'><v>2</v></c></row>"
      "<row r='2'><c r='B2'><v>1e-400</v></c><c r='C2'><v> 7 </v></c><c r='D2' t='inlineStr'><is><t>12.5 cm</t></is></c>"
      "<c r='E2' t='inlineStr'><is><t>&amp;H1F</t></is></c><c r='F2'><v>-3E-2</v></c></row>",
      as_is);
  add("no references", "<row><c t='s'><v>0</v></c><c t='s'><v>1</v></c></row><row><c/><c><v>5</v></c></row>", as_is);
  add("out of order", "<row r='600'><c r='B600'><v>9</v></c></row>" + data_rows(4) + "<row r='3'><c r='B3'><v>1</v></c></row>",
      as_is);
  add("beyond the window",
      data_rows(3) + "<row r='4'><c r='N4'><v>1</v></c><c r='XFD4'><v>2</v></c></row><row r='502'><c r='B502'><v>3</v></c></row>",
      as_is);
  add("two values", "<row r='1'><c r='B1' t='s'><v>1</v></c></row><row r='2'><c r='B2'><v>2</v><v>5</v></c></row>", as_is);
  add("no shared strings", "<row r='1'><c r='B1' t='inlineStr'><is><t>x</t></is></c></row><row r='2'><c r='B2'><v>1</v></c></row>",
      [](HandMade& b) { b.shared_strings.clear(); });
  return books;
}

// Texts of every encoding, delimiter and quoting the text reader tells.
std::vector<std::pair<std::string, std::string>> text_files() {
  const std::string sheet = "小テスト,１組,２組\n点,８５,\"1,500\"\n,－５,欠席\n,\"改\n行\",\"\"\"\"\n";
  return {
      {"utf8.csv", sheet},
      {"bom.csv", "\xEF\xBB\xBF" + sheet},
      {"utf16.csv", std::string("\xFF\xFEt\0,\0x\0\n\0,\0" "1\0\r\0\n\0", 18)},
      {"sjis.csv", "\x8F\xAC\x83\x65\x83\x58\x83\x67,\x82\x50\x91\x67\n,\x82\x57\x82\x54\n"},
      {"tabs.tsv", "t\tx\ty\n\t1\t2\n\t3\t\"4\"\n"},
      {"semicolons.csv", "t;x;y\n;1,5;2\n;3;4\n"},
      {"open quote.csv", "t,x\n,\"1\n,2\n"},
  };
}

std::vector<std::pair<std::string, std::string>> ods_files() {
  const std::string head =
      "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'"
      " xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0'"
      " xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><office:body><office:spreadsheet>";
  const std::string tail = "</office:spreadsheet></office:body></office:document-content>";
  const auto ods = [&](const std::string& tables) {
    return hakohige::test_support::zip_bytes(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true}, {"content.xml", head + tables + tail}});
  };
  const std::string cells =
      "<table:table-row><table:table-cell office:value-type='string'><text:p>題</text:p></table:table-cell>"
      "<table:table-cell office:value-type='string'><text:p>１<text:s text:c='2'/>組</text:p></table:table-cell>"
      "</table:table-row><table:table-row table:number-rows-repeated='3'><table:table-cell/>"
      "<table:table-cell office:value-type='float' office:value='1.5' table:number-columns-repeated='2'/>"
      "<table:table-cell office:value-type='boolean' office:boolean-value='true'/>"
      "<table:table-cell office:value-type='date' office:date-value='2024-04-01T12:00:00'/>"
      "<table:table-cell office:value-type='string'><text:p>欠席</text:p></table:table-cell></table:table-row>"
      "<table:table-row table:number-rows-repeated='1048570'><table:table-cell table:number-columns-repeated='16384'/>"
      "</table:table-row>";
  return {
      {"cells.ods", ods("<table:table table:name='データ１'>" + cells + "</table:table>" +
                        "<table:table table:name='二枚目'><table:table-row><table:table-cell/></table:table-row></table:table>")},
      {"empty.ods", ods("<table:table table:name='Data'/>")},
  };
}

std::vector<std::pair<std::string, std::string>> xls_files() {
  using hakohige::test_support::XlsWriter;
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::size_t record_bytes : {std::size_t{8224}, std::size_t{13}}) {
    XlsWriter w;
    w.sst_record_bytes(record_bytes);
    w.sheet("サンプル").text(1, 1, "題").number(2, 2, 1);
    w.sheet("データ１").text(1, 1, "小テスト").text(2, 1, "点").text(1, 2, "１組").label(1, 3, "２組");
    for (int n = 1; n <= 20; ++n) w.number(n + 1, 2, n * 1.5).rk(n + 1, 3, static_cast<std::uint32_t>(n) << 2 | 2);
    w.formula_number(22, 2, 3).formula_text(23, 2, "式").text(24, 2, "欠席");
    files.emplace_back("split " + std::to_string(record_bytes) + ".xls", w.bytes());
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  for (const char* target : {"workbook", "csv", "ods", "xls"}) fs::create_directories(root / target);
  const fs::path folder = root / "workbook";
  for (const auto& [name, book] : hand_made_books()) {
    hakohige::test_support::write_bytes(folder / (name + ".xlsx"), hakohige::test_support::hand_made(book));
  }
  hakohige::test_support::XlsxWriter writer(folder / "written.xlsx");
  writer.sheet("データ１").text(1, 1, "小テスト").text(2, 1, "点").text(1, 2, "１組").text(1, 3, "２組");
  for (int n = 1; n <= 30; ++n) writer.number(n + 1, 2, n * 1.5).number(n + 1, 3, 100 - n);
  writer.formula(32, 2, "=1+1", 2).date(33, 2, 2024, 4, 1).boolean(34, 2, true).blank(35, 2);
  writer.sheet("データ２").text(1, 2, "x").formula_text(2, 2, "=\"\"", "");
  writer.close();
  for (const auto& [name, bytes] : text_files()) hakohige::test_support::write_bytes(root / "csv" / name, bytes);
  for (const auto& [name, bytes] : ods_files()) hakohige::test_support::write_bytes(root / "ods" / name, bytes);
  for (const auto& [name, bytes] : xls_files()) hakohige::test_support::write_bytes(root / "xls" / name, bytes);
  return 0;
}

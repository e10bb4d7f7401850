// Writes small workbooks into a folder, as seeds for the fuzz target: one
// of each kind of cell, writer's habit and trap the reader tests cover, so
// that the fuzzer starts from every path instead of finding them first.
//   fuzz_seeds FOLDER
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "temp_dir.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  fs::create_directories(folder);
  for (const auto& [name, book] : hand_made_books()) {
    hakohige::test_support::write_bytes(folder / (name + ".xlsx"), hakohige::test_support::hand_made(book));
  }
  hakohige::test_support::XlsxWriter writer(folder / "written.xlsx");
  writer.sheet("データ１").text(1, 1, "小テスト").text(2, 1, "点").text(1, 2, "１組").text(1, 3, "２組");
  for (int n = 1; n <= 30; ++n) writer.number(n + 1, 2, n * 1.5).number(n + 1, 3, 100 - n);
  writer.formula(32, 2, "=1+1", 2).date(33, 2, 2024, 4, 1).boolean(34, 2, true).blank(35, 2);
  writer.sheet("データ２").text(1, 2, "x").formula_text(2, 2, "=\"\"", "");
  writer.close();
  return 0;
}

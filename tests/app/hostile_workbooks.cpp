// Writes the hostile workbooks that the output check runs the program on:
// values at the ends of the doubles, series names that would break a TSV
// row, bytes that are not UTF-8 in a name and in a file name, an empty
// sheet and a full one. Usage: hostile_workbooks FOLDER
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "zip_fixture.h"

namespace {

using hakohige::test_support::HandMade;

// A cell as it stands in the sheet part: a number written as given, or an
// inline string.
struct Cell {
  bool number = false;
  std::string text;
};
Cell number(std::string literal) { return {true, std::move(literal)}; }
Cell text(std::string value) { return {false, std::move(value)}; }

using Column = std::vector<Cell>;  // the name in row 1, values below

Column series(Cell name, const std::vector<std::string>& values) {
  Column column{std::move(name)};
  for (const std::string& v : values) column.push_back(number(v));
  return column;
}

// (Built by appending: GCC 12 warns falsely on a literal + a string.)
std::string reference(std::size_t column, std::size_t row) {
  std::string ref(1, static_cast<char>('A' + column - 1));
  ref += std::to_string(row);
  return ref;
}

std::string negated(const std::string& literal) {
  std::string text = "-";
  text += literal;
  return text;
}

// Tab, line feed and carriage return as references: an XML parser turns
// a raw carriage return into a line feed.
std::string xml_text(const std::string& value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string cell_xml(const std::string& ref, const Cell& cell) {
  if (cell.number) return "<c r=\"" + ref + "\"><v>" + cell.text + "</v></c>";
  return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xml_text(cell.text) + "</t></is></c>";
}

// A data sheet: the title in A1, the unit in A2, the series from column B.
std::string data_sheet(const std::string& title, const std::vector<Column>& columns) {
  std::size_t rows = 2;
  for (const Column& c : columns) rows = std::max(rows, c.size());
  std::string xml;
  for (std::size_t r = 1; r <= rows; ++r) {
    xml += "<row r=\"" + std::to_string(r) + "\">";
    if (r == 1) xml += cell_xml("A1", text(title));
    if (r == 2) xml += cell_xml("A2", text("点"));
    for (std::size_t k = 0; k < columns.size(); ++k) {
      if (r <= columns[k].size()) xml += cell_xml(reference(k + 2, r), columns[k][r - 1]);
    }
    xml += "</row>";
  }
  return xml;
}

std::string names_sheet() {
  const std::vector<std::string> values = {"1", "2", "3"};
  return data_sheet("名前", {series(text("1組\n男子"), values), series(text("A\tB"), values),
                             series(text("行\r末"), values), series(text("C:\\組"), values),
                             series(text("\"引用\" 'と' <タグ> & \\n"), values), series(number("2020"), values),
                             series(text("名前だけ"), {})});
}

std::string full_sheet() {
  std::vector<Column> columns;
  for (int k = 0; k < 12; ++k) {
    std::vector<std::string> values;
    for (int n = 0; n < 500; ++n) values.push_back(std::to_string(k * 1000 + (n * 37) % 500) + ".25");
    std::string name = "系列";
    name += std::to_string(k + 1);
    columns.push_back(series(text(name), values));
  }
  return data_sheet("12 系列 × 500", columns);
}

HandMade hostile_book() {
  const std::string largest = "1.7976931348623157E308";
  HandMade book;
  book.sheets = {
      {"極端な値", data_sheet("極端な値", {series(text("大きい"), {"1E308", "1.5E308"}),
                                          series(text("最大"), {"1.7E308", "1.7E308", "1.7E308", "1.7E308"}),
                                          series(text("両端"), {"-1.7E308", "1.7E308"}),
                                          series(text("負"), {"-1.7E308", "-1.5E308"}),
                                          series(text("最小"), {"5E-324", "5E-324", "1E-323"})})},
      {"0と最大", data_sheet("0と最大", {series(text("A"), {"0", "1.7E308"})})},
      {"15桁の限界", data_sheet("15桁の限界", {series(text("A"), {"1.79769313486231E308", "-1.79769313486231E308"}),
                                                series(text("B"), {"-1.79769313486231E308"})})},
      // Past what 15 digits can hold: refused.
      {"限界", data_sheet("限界", {series(text("A"), {largest, negated(largest)})})},
      {"名前", names_sheet()},
      {"空", ""},
      {"満杯", full_sheet()},
  };
  return book;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hostile_workbooks FOLDER\n";
    return 2;
  }
  namespace fs = std::filesystem;
  using hakohige::test_support::hand_made;
  using hakohige::test_support::write_bytes;
  const fs::path folder = argv[1];
  fs::create_directories(folder);

  write_bytes(folder / "hostile.xlsx", hand_made(hostile_book()));

  HandMade names;
  names.sheets = {{"名前", names_sheet()}};
  write_bytes(folder / "\xFF\xFE-not-utf8-path.xlsx", hand_made(names));

  // Bytes that are not UTF-8 inside the sheet part itself.
  HandMade bad_bytes;
  bad_bytes.sheets = {{"名前", data_sheet("題", {series(text("A\xFF\xFE"), {"1", "2"})})}};
  write_bytes(folder / "not-utf8-name.xlsx", hand_made(bad_bytes));

  // One shared string of a million characters in every value cell: what
  // the load keeps of it must not grow with the cells that use it.
  HandMade long_text;
  long_text.shared_strings = "<si><t>" + std::string(1000000, 'x') + "</t></si>";
  std::string long_rows;
  for (int r = 1; r <= 501; ++r) {
    long_rows += "<row r=\"" + std::to_string(r) + "\">";
    if (r == 1) long_rows += cell_xml("A1", text("長い文字列"));
    for (std::size_t k = 0; k < 12; ++k) {
      const std::string ref = reference(k + 2, static_cast<std::size_t>(r));
      long_rows += r == 1 ? cell_xml(ref, text("列" + std::to_string(k + 1))) : "<c r=\"" + ref + "\" t=\"s\"><v>0</v></c>";
    }
    long_rows += "</row>";
  }
  long_text.sheets = {{"長い文字列", long_rows}};
  write_bytes(folder / "long-shared-string.xlsx", hand_made(long_text));
  return 0;
}

// Writes the workbooks that the shared case tables name into one folder:
//
//   hakohige_make_case_fixtures FOLDER
//
// The desktop's test and the browser engine's test read the same files and
// expect the same numbers and messages (summaries.tsv, errors.tsv).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "xlsx_fixture.h"

namespace {

namespace fs = std::filesystem;
using hakohige::test_support::XlsxWriter;

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Cells of every kind the import meets, in columns B to M of データ２.
void write_mixed(const fs::path& path) {
  XlsxWriter w(path);
  w.sheet("サンプル").text(1, 1, "見本");
  w.sheet("データ２").number(1, 1, 2024).text(2, 1, "cm");
  w.text(1, 2, "奇数");  // 1..9 in order
  for (int n = 1; n <= 9; ++n) w.number(n + 1, 2, n);
  w.text(1, 3, "偶数");  // 10..100 out of order
  const int evens[] = {100, 10, 90, 20, 80, 30, 70, 40, 60, 50};
  for (int n = 0; n < 10; ++n) w.number(n + 2, 3, evens[n]);
  w.text(1, 4, "小数");  // quartiles that need 15 digits
  for (int n = 1; n <= 4; ++n) w.number(n + 1, 4, n / 10.0);
  w.text(1, 5, "負");
  w.number(2, 5, 3).number(3, 5, -5).number(4, 5, -1.5);
  w.text(1, 6, "文字");  // texts read as their leading number, or 0
  w.text(2, 6, "12.5 cm").text(3, 6, "abc").number(4, 6, 7);
  w.formula_text(1, 7, "=\"\"", "").number(2, 7, 99);  // a name of length 0: absent
  w.text(1, 8, "多い");  // 502 values, of which 500 are read
  for (int n = 1; n <= 502; ++n) w.number(n + 1, 8, n);
  w.text(1, 9, "空");  // a name without values
  w.number(1, 13, 12).number(2, 13, 42);  // M: a numeric name, one value
  // データ３: numbers at the edges of reading and writing a double, which
  // the browser engine does without the desktop's C++ library.
  w.sheet("データ３").text(1, 1, "桁");
  w.text(1, 2, "大小");  // past 10^22 either way, and below the normal range
  const double edges[] = {1.79769313486231e308, -1.79769313486231e308, 1e-30, 4.9e-324, -2.5e22, 1e23};
  for (int n = 0; n < 6; ++n) w.number(n + 2, 2, edges[n]);
  w.text(1, 3, "長い");  // more digits than 15, or than 53 bits hold
  const double longs[] = {0.1 + 0.2, 1.0 / 3, 123456789012345678.0, 9007199254740993.0, 2.0 / 3, 1e15 + 0.3};
  for (int n = 0; n < 6; ++n) w.number(n + 2, 3, longs[n]);
  w.close();
}

// Twelve series of 500 values: the largest sheet there is.
void write_full(const fs::path& path) {
  XlsxWriter w(path);
  w.sheet("サンプル").text(1, 1, "12 × 500");
  for (int k = 0; k < 12; ++k) {
    std::string name = "S";  // appended: GCC 12 warns falsely on "S" + text
    name += std::to_string(k);
    w.text(1, k + 2, name);
    for (int n = 1; n <= 500; ++n) w.number(n + 1, k + 2, (n * 37 + k * 11) % 1000 / 10.0);
  }
  w.close();
}

// A title and series names far longer than their room: what each edition
// draws smaller, then cuts.
void write_long_texts(const fs::path& path) {
  XlsxWriter w(path);
  w.sheet("サンプル").text(1, 1, "令和七年度　第二学年　数学Ⅰ　二学期中間考査の得点の分布と箱ひげ図による比較（架空のデータ、三クラス分）");
  w.text(1, 2, "とても長い系列名の一組").text(1, 3, "2組").text(1, 4, "Class three of the year");
  for (int n = 1; n <= 9; ++n) w.number(n + 1, 2, n * 7 % 50).number(n + 1, 3, n * 5).number(n + 1, 4, n * 3 % 20);
  w.close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hakohige_make_case_fixtures FOLDER\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    write_mixed(folder / "いろいろ.xlsx");
    write_full(folder / "満杯.xlsx");
    write_long_texts(folder / "長い名前.xlsx");
    write_bytes(folder / "壊れた.xlsx", "This is not a workbook.\n");
    write_bytes(folder / "空.xlsx", "");
    // The signature of an OLE compound file and nothing of its header: a
    // cut .xls.
    write_bytes(folder / "壊れた.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
  } catch (const std::exception& e) {
    std::cerr << "hakohige_make_case_fixtures: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

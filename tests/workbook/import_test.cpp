// Stage ①: what a load reads from a worksheet into the data set, on
// workbooks written by libxlsxwriter.
#include "workbook/import.h"

#include <gtest/gtest.h>

#include "series.h"
#include "temp_dir.h"
#include "xlsx_fixture.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::column_of;
using test_support::TempDir;
using test_support::XlsxWriter;

class ImportTest : public ::testing::Test {
 protected:
  std::filesystem::path book() const { return dir_ / "データC2.xlsx"; }
  TempDir dir_;
};

TEST_F(ImportTest, ReadsTitleUnitNamesAndSeriesAsTheyStand) {
  {
    XlsxWriter w(book());
    w.sheet("サンプル").text(1, 1, "見本");
    w.sheet("データ１").text(1, 1, "数学の小テスト").text(2, 1, "点");
    // B: five numbers, an empty cell, then more that are never read.
    w.text(1, 2, "１組");
    for (int n = 1; n <= 5; ++n) w.number(n + 1, 2, n * 10);
    w.number(8, 2, 99);
    // C: more than 500 values.
    w.text(1, 3, "２組");
    for (int n = 1; n <= 502; ++n) w.number(n + 1, 3, n + 0.5);
    // D: a numeric name, no values.
    w.number(1, 4, 2020).blank(2, 4);
    // E: a name of length 0 (a formula giving ""): absent.
    w.formula_text(1, 5, "=\"\"", "").number(2, 5, 1);
    // F: a blank name, and values of every kind.
    w.text(1, 6, " ");
    w.text(2, 6, "12.5 cm").text(3, 6, "abc").text(4, 6, " ").number(5, 6, 0).boolean(6, 6, true);
    w.formula(7, 6, "=12.34567890123457", 12.34567890123457).date(8, 6, 2024, 4, 1).text(9, 6, "1,500").text(10, 6, "1 000");
    w.text(11, 6, "2.5E3").text(12, 6, "&H1F").formula_text(13, 6, "=\"\"", "").number(14, 6, 5);
    // M: the last column.
    w.text(1, 13, "１２組").number(2, 13, -273.15);
    w.sheet("データ２").text(1, 1, "別のデータ").text(1, 2, "x").number(2, 2, 1);
    w.close();
  }
  const DataSet data = ImportDataSheet(book(), "データ１").data;

  EXPECT_EQ(data.title, CellValue::of_text("数学の小テスト"));
  EXPECT_EQ(data.unit, CellValue::of_text("点"));
  EXPECT_EQ(data.sheet, "データ１");
  // The present series, by column: E (a name of length 0) and G to L are absent.
  const CellValue names[] = {CellValue::of_text("１組"), CellValue::of_text("２組"), CellValue::of_number(2020),
                             CellValue::of_text(" "), CellValue::of_text("１２組")};
  const int columns[] = {0, 1, 2, 4, 11};
  ASSERT_EQ(data.series.size(), std::size(names));
  for (std::size_t i = 0; i < data.series.size(); ++i) {
    EXPECT_EQ(data.series[i].column, columns[i]) << i;
    EXPECT_EQ(data.series[i].name, names[i]) << i;
  }

  // B: five values and the empty cell that ended them, from rows 2 to 6.
  const Series& b = column_of(data, 0);
  EXPECT_EQ(b.count(), 5);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(b.values[static_cast<std::size_t>(n - 1)], n * 10);
    EXPECT_EQ(b.cells[static_cast<std::size_t>(n - 1)], CellValue::of_number(n * 10));
  }
  EXPECT_EQ(b.cells.size(), 6u);
  EXPECT_EQ(b.cells.back(), CellValue::empty());
  EXPECT_EQ(b.rows, (std::vector<int>{2, 3, 4, 5, 6}));

  // C: the first 500 values.
  const Series& c = column_of(data, 1);
  EXPECT_EQ(c.count(), 500);
  EXPECT_EQ(c.values.back(), 500.5);
  EXPECT_EQ(c.cells.back(), CellValue::of_number(500.5));

  // D: present with no values: only the empty cell.
  const Series& d = column_of(data, 2);
  EXPECT_EQ(d.count(), 0);
  EXPECT_EQ(d.cells, std::vector<CellValue>{CellValue::empty()});

  // F: each value gives the number its text form begins with.
  const Series& f = column_of(data, 4);
  const std::vector<double> values = {12.5, 0, 0, 0, 0, 12.3456789012346, 45383, 1, 1000, 2500, 31};
  EXPECT_EQ(f.values, values);
  EXPECT_EQ(f.cells[4], CellValue::of_boolean(true));
  EXPECT_EQ(f.cells[5], CellValue::of_number(12.34567890123457));  // stored as read
  EXPECT_EQ(f.cells[11], CellValue::of_text(""));                 // the text of length 0 that ended it

  EXPECT_EQ(column_of(data, 11).values, std::vector<double>{-273.15});
}

// libxlsxwriter writes 16 digits; a spreadsheet program saves 17.
TEST_F(ImportTest, NumbersPassThroughTheirFifteenDigitText) {
  test_support::HandMade made;
  made.sheets = {{"データ１",
                  "<row r='1'><c r='B1' t='inlineStr'><is><t>x</t></is></c></row>"
                  "<row r='2'><c r='B2'><f>0.1+0.2</f><v>0.30000000000000004</v></c></row>"
                  "<row r='3'><c r='B3'><v>0.99999999999999989</v></c></row>"}};
  test_support::write_bytes(book(), test_support::hand_made(made));
  const DataSet data = ImportDataSheet(book(), "データ１").data;
  const Series& x = data.series.at(0);
  EXPECT_EQ(x.values, (std::vector<double>{0.3, 1.0}));
  EXPECT_EQ(x.cells[0], CellValue::of_number(0.1 + 0.2));
}

TEST_F(ImportTest, FillsTwelveSeriesOfFiveHundred) {
  {
    XlsxWriter w(book());
    w.sheet("データ１").text(1, 1, "全部").text(2, 1, "cm");
    for (int k = 0; k < 12; ++k) {
      w.text(1, k + 2, "系列" + std::to_string(k + 1));
      for (int n = 1; n <= 510; ++n) w.number(n + 1, k + 2, k * 1000 + n / 4.0);
    }
    w.close();
  }
  const DataSet data = ImportDataSheet(book(), "データ１").data;
  ASSERT_EQ(data.series.size(), static_cast<std::size_t>(kSeriesSlots));
  for (int k = 0; k < kSeriesSlots; ++k) {
    const Series& series = column_of(data, k);
    ASSERT_EQ(series.count(), 500) << k;
    EXPECT_EQ(series.values.front(), k * 1000 + 0.25);
    EXPECT_EQ(series.values.back(), k * 1000 + 125.0);
    EXPECT_EQ(series.cells.back(), CellValue::of_number(k * 1000 + 125.0));
  }
}

// Each load gives the series of its sheet alone: a sheet of fewer series
// after one of more has only its own.
TEST_F(ImportTest, EachLoadGivesTheSeriesOfItsSheet) {
  {
    XlsxWriter w(book());
    w.sheet("データ１");
    for (int k = 0; k < 5; ++k) w.text(1, k + 2, "a").number(2, k + 2, k).number(3, k + 2, k);
    w.sheet("データ２");
    for (int k = 0; k < 3; ++k) w.text(1, k + 2, "b").number(2, k + 2, 10 + k);
    w.sheet("データ３").text(1, 1, "no series").text(2, 1, "kg");
    w.close();
  }
  EXPECT_EQ(ImportDataSheet(book(), "データ１").data.series.size(), 5u);
  const DataSet fewer = ImportDataSheet(book(), "データ２").data;
  ASSERT_EQ(fewer.series.size(), 3u);
  for (const Series& series : fewer.series) EXPECT_EQ(series.count(), 1);

  // Row 1 empty from B to M: only A1 and A2 are taken.
  const DataSet none = ImportDataSheet(book(), "データ３").data;
  EXPECT_EQ(none.title, CellValue::of_text("no series"));
  EXPECT_EQ(none.unit, CellValue::of_text("kg"));
  EXPECT_TRUE(none.series.empty());
}

TEST_F(ImportTest, ListsTheSheetsInWorkbookOrder) {
  {
    XlsxWriter w(book());
    w.sheet("サンプル").sheet("データ１").sheet("データ２").sheet("Chart data");
    w.close();
  }
  EXPECT_EQ(list_sheets(book()).names, (std::vector<std::string>{"サンプル", "データ１", "データ２", "Chart data"}));
}

}  // namespace
}  // namespace hakohige

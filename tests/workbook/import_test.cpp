// Stage ①: what a load reads from a worksheet and writes into the
// analysis state, on workbooks written by libxlsxwriter.
#include "workbook/import.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "xlsx_fixture.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::TempDir;
using test_support::XlsxWriter;

// A state that has seen an earlier load, so that what the import leaves
// alone can be told from what it writes.
AnalysisState earlier_state(const std::string& sheet) {
  AnalysisState state{};
  for (std::size_t k = 0; k < kSeriesSlots; ++k) {
    for (std::size_t n = 0; n < kPositionSlots; ++n) {
      state.CellValue[k][n] = CellValue::of_text("old");
      state.SeriesValue[k][n] = -1;
    }
    state.SeriesName[k] = CellValue::of_text("old name");
    state.SeriesCount[k] = 7;
    state.MinValue[k] = -2;
  }
  state.DataTitle = CellValue::of_text("old title");
  state.SheetName = sheet;
  return state;
}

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
  AnalysisState state = earlier_state("データ１");
  ImportDataSheet(state, book());

  EXPECT_EQ(state.DataTitle, CellValue::of_text("数学の小テスト"));
  EXPECT_EQ(state.DataUnit, CellValue::of_text("点"));
  EXPECT_EQ(state.SheetName, "データ１");
  const CellValue names[] = {CellValue::of_text("１組"), CellValue::of_text("２組"), CellValue::of_number(2020),
                             CellValue::of_text(""), CellValue::of_text(" "), {}, {}, {}, {}, {}, {},
                             CellValue::of_text("１２組")};
  for (std::size_t k = 0; k < kSeriesSlots; ++k) EXPECT_EQ(state.SeriesName[k], names[k]) << k;

  // B: five values and the empty cell that ended them; above that, the old.
  EXPECT_EQ(state.SeriesCount[0], 5);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(state.SeriesValue[0][n], n * 10);
    EXPECT_EQ(state.CellValue[0][n], CellValue::of_number(n * 10));
  }
  EXPECT_EQ(state.CellValue[0][6], CellValue::empty());
  EXPECT_EQ(state.CellValue[0][7], CellValue::of_text("old"));
  EXPECT_EQ(state.SeriesValue[0][6], -1);
  EXPECT_EQ(state.CellValue[0][0], CellValue::of_text("old"));  // position 0 is never written
  EXPECT_EQ(state.SeriesValue[0][0], -1);

  // C: the first 500 values.
  EXPECT_EQ(state.SeriesCount[1], 500);
  EXPECT_EQ(state.SeriesValue[1][500], 500.5);
  EXPECT_EQ(state.CellValue[1][500], CellValue::of_number(500.5));

  // D: present with no values: only the empty cell is written.
  EXPECT_EQ(state.SeriesCount[2], 0);
  EXPECT_EQ(state.CellValue[2][1], CellValue::empty());
  EXPECT_EQ(state.CellValue[2][2], CellValue::of_text("old"));
  EXPECT_EQ(state.SeriesValue[2][1], -1);

  // E and G..L: absent, their data stays.
  for (const std::size_t k : {3u, 5u, 6u, 7u, 8u, 9u, 10u}) {
    EXPECT_EQ(state.SeriesCount[k], 7) << k;
    EXPECT_EQ(state.CellValue[k][1], CellValue::of_text("old")) << k;
    EXPECT_EQ(state.SeriesValue[k][1], -1) << k;
  }

  // F: each value gives the number its text form begins with.
  const double values[] = {12.5, 0, 0, 0, 0, 12.3456789012346, 45383, 1, 1000, 2500, 31};
  ASSERT_EQ(state.SeriesCount[4], 11);
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(state.SeriesValue[4][n], values[n - 1]) << n;
  EXPECT_EQ(state.CellValue[4][5], CellValue::of_boolean(true));
  EXPECT_EQ(state.CellValue[4][6], CellValue::of_number(12.34567890123457));  // stored as read
  EXPECT_EQ(state.CellValue[4][12], CellValue::of_text(""));         // the text of length 0 that ended it

  EXPECT_EQ(state.SeriesCount[11], 1);
  EXPECT_EQ(state.SeriesValue[11][1], -273.15);
  EXPECT_EQ(state.MinValue[0], -2);  // results are not the import's
}

// libxlsxwriter writes 16 digits; a spreadsheet program saves 17.
TEST_F(ImportTest, NumbersPassThroughTheirFifteenDigitText) {
  test_support::HandMade made;
  made.sheets = {{"データ１",
                  "<row r='1'><c r='B1' t='inlineStr'><is><t>x</t></is></c></row>"
                  "<row r='2'><c r='B2'><f>0.1+0.2</f><v>0.30000000000000004</v></c></row>"
                  "<row r='3'><c r='B3'><v>0.99999999999999989</v></c></row>"}};
  test_support::write_bytes(book(), test_support::hand_made(made));
  AnalysisState state = earlier_state("データ１");
  ImportDataSheet(state, book());
  ASSERT_EQ(state.SeriesCount[0], 2);
  EXPECT_EQ(state.SeriesValue[0][1], 0.3);
  EXPECT_EQ(state.CellValue[0][1], CellValue::of_number(0.1 + 0.2));
  EXPECT_EQ(state.SeriesValue[0][2], 1.0);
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
  AnalysisState state = earlier_state("データ１");
  ImportDataSheet(state, book());
  for (std::size_t k = 0; k < kSeriesSlots; ++k) {
    ASSERT_EQ(state.SeriesCount[k], 500) << k;
    EXPECT_EQ(state.SeriesValue[k][1], k * 1000 + 0.25);
    EXPECT_EQ(state.SeriesValue[k][500], k * 1000 + 125.0);
    EXPECT_EQ(state.CellValue[k][500], CellValue::of_number(k * 1000 + 125.0));
  }
}

TEST_F(ImportTest, FewerSeriesAfterMoreLeaveTheOldDataOfTheGoneOnes) {
  {
    XlsxWriter w(book());
    w.sheet("データ１");
    for (int k = 0; k < 5; ++k) w.text(1, k + 2, "a").number(2, k + 2, k).number(3, k + 2, k);
    w.sheet("データ２");
    for (int k = 0; k < 3; ++k) w.text(1, k + 2, "b").number(2, k + 2, 10 + k);
    w.sheet("データ３").text(1, 1, "no series").text(2, 1, "kg");
    w.close();
  }
  AnalysisState state = earlier_state("データ１");
  ImportDataSheet(state, book());
  state.SheetName = "データ２";
  ImportDataSheet(state, book());
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(state.SeriesCount[k], 1);
  for (std::size_t k = 3; k < 5; ++k) {
    EXPECT_TRUE(is_empty_text(state.SeriesName[k]));
    EXPECT_EQ(state.SeriesCount[k], 2);
    EXPECT_EQ(state.SeriesValue[k][2], static_cast<double>(k));
  }

  // Row 1 empty from B to M: only A1 and A2 are taken.
  state.SheetName = "データ３";
  ImportDataSheet(state, book());
  EXPECT_EQ(state.DataTitle, CellValue::of_text("no series"));
  EXPECT_EQ(state.DataUnit, CellValue::of_text("kg"));
  for (std::size_t k = 0; k < kSeriesSlots; ++k) EXPECT_FALSE(is_present(state, static_cast<int>(k)));
  EXPECT_EQ(state.SeriesCount[0], 1);
  EXPECT_EQ(state.SeriesCount[4], 2);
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

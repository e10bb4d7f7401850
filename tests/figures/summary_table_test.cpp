#include "figures/summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series.h"
#include "stats/quartiles.h"

namespace hakohige {
namespace {

constexpr float kSaved = 14.25f;

// width: the space the text has before the next cell; 0 for any.
PrintedText text_at(double x, double y, std::string text, float size = kSaved, double width = 0) {
  return {single(x), single(y), size, std::move(text), single(width)};
}

class SummaryTable : public ::testing::Test {
 protected:
  SummaryTable() {
    create_figure_elements(table, plot);
    table.surface.Visible = false;  // hidden until the first run
    table.surface.set_inner_size(15200, 3300);
  }

  double column_width() const { return table.surface.ScaleWidth() / 14.6; }

  // The texts that start in the column of series k.
  std::vector<PrintedText> column_texts(int k) const {
    std::vector<PrintedText> found;
    for (const PrintedText& t : table.surface.texts()) {
      if (t.X == single(1850 + k * column_width())) found.push_back(t);
    }
    return found;
  }

  // What ② does: the summaries, then the table of them.
  void summarise_and_draw() {
    summaries = summarize_present_series(data);
    DrawSummaryTable(data, summaries, table);
  }

  DataSet data;
  Summaries summaries;
  TablePicture table;
  PlotPicture plot;
};

TEST_F(SummaryTable, WorkedExampleGeometryAndTexts) {
  test_support::load_series(data, 0, "１組", {7, 3, 9, 1, 5});
  test_support::load_series(data, 11, "B", {12, 4, 8, 10, 2, 6});
  data.unit = CellValue::of_text("cm");
  summarise_and_draw();

  EXPECT_TRUE(table.surface.Visible);
  const double cw = 15200.0 / 14.6;
  EXPECT_EQ(table.ColumnRules[0].X1, 1800);
  for (int i = 0; i <= 12; ++i) {
    SCOPED_TRACE(i);
    const LineElement& line = table.ColumnRules[i];
    EXPECT_EQ(line.X1, single(1800 + i * cw));
    EXPECT_EQ(line.X2, line.X1);
    EXPECT_EQ(line.Y1, 0);
    EXPECT_EQ(line.Y2, 3360);
    EXPECT_TRUE(line.Visible);
  }
  EXPECT_NEAR(table.ColumnRules[1].X1, 2841.10, 0.01);
  EXPECT_NEAR(table.ColumnRules[12].X1, 14293.15, 0.01);
  for (int i = 0; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const LineElement& line = table.RowRules[i];
    EXPECT_EQ(line.X1, 0);
    EXPECT_EQ(line.X2, table.ColumnRules[12].X1);
    EXPECT_EQ(line.Y1, 550.0f * static_cast<float>(i + 1));
    EXPECT_EQ(line.Y2, line.Y1);
  }

  // Rows at 110, 660, ... 2860; captions at 500 and 0.
  const double right = 1850 + 11 * cw;
  // A column's texts have its width less the indent and a pixel; the unit
  // the rest of the surface.
  const auto cell = [cw](double x, double y, std::string text) { return text_at(x, y, std::move(text), kSaved, cw - 65); };
  const std::vector<PrintedText> expected = {
      text_at(500, 660, "最大値"),
      text_at(0, 1210, "第３四分位数"),
      text_at(0, 1760, "第２四分位数"),
      text_at(0, 2310, "第１四分位数"),
      text_at(500, 2860, "最小値"),
      text_at(13.8 * cw, 2860, "(cm)", kSaved, 15200 - 13.8 * cw),
      cell(1850, 110, "１組"),
      cell(1850, 2860, " 1 "),
      cell(1850, 2310, " 2 "),
      cell(1850, 1760, " 5 "),
      cell(1850, 1210, " 8 "),
      cell(1850, 660, " 9 "),
      cell(right, 110, "B"),
      cell(right, 2860, " 2 "),
      cell(right, 2310, " 4 "),
      cell(right, 1760, " 7 "),
      cell(right, 1210, " 10 "),
      cell(right, 660, " 12 "),
  };
  EXPECT_EQ(table.surface.texts(), expected);
  EXPECT_NEAR(table.surface.texts()[5].X, 14367.12, 0.01);
  EXPECT_NEAR(right, 13302.05, 0.01);
  EXPECT_EQ(table.surface.FontSize, kSaved);
}

TEST_F(SummaryTable, OnlyPresentSeriesAreSortedAndPrinted) {
  for (int k : {0, 5, 11}) test_support::load_series(data, k, test_support::series_name(k), {3, 1, 2});
  test_support::load_series(data, 3, CellValue::empty(), {9, 8});  // absent
  summarise_and_draw();

  for (int k = 0; k < kSeriesSlots; ++k) {
    SCOPED_TRACE(k);
    const bool present = k == 0 || k == 5 || k == 11;
    EXPECT_EQ(column_texts(k).size(), present ? 6u : 0u);
  }
  EXPECT_EQ(table.surface.texts().size(), 6u + 3 * 6u);
  EXPECT_EQ(summary_of(summaries, 3), nullptr);
  EXPECT_EQ(summary_of(summaries, 5)->sorted, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(test_support::column_of(data, 5).values, (std::vector<double>{3, 1, 2}));  // as read
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(table.ColumnRules[i].X1, single(1800 + i * column_width()));
}

TEST_F(SummaryTable, NamesLongerThanThreeCharactersPrintTwoPointsSmaller) {
  struct Case {
    CellValue name;
    std::string printed;
    float size;
  };
  const Case cases[] = {
      {CellValue::of_text("ABC"), "ABC", kSaved},
      {CellValue::of_text("ABCD"), "ABCD", 12.25f},
      {CellValue::of_text("１２３"), "１２３", kSaved},  // 3 characters in 9 bytes
      {CellValue::of_text("１２３４"), "１２３４", 12.25f},
      {CellValue::of_number(2020), " 2020 ", 12.25f},  // the text form "2020" has 4 characters
      {CellValue::of_number(12), " 12 ", kSaved},
  };
  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    test_support::load_series(data, k, cases[k].name, {1, 2, 3});
  }
  summarise_and_draw();

  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    SCOPED_TRACE(cases[k].printed);
    const std::vector<PrintedText> texts = column_texts(k);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].Text, cases[k].printed);
    EXPECT_EQ(texts[0].FontSize, cases[k].size);
    for (std::size_t j = 1; j < texts.size(); ++j) EXPECT_EQ(texts[j].FontSize, kSaved);  // size restored
  }
  EXPECT_EQ(table.surface.FontSize, kSaved);
}

TEST_F(SummaryTable, SeriesWithoutValuesAndWithOneValue) {
  test_support::load_series(data, 0, "空", {});
  test_support::load_series(data, 1, "一", {-2.5});
  summarise_and_draw();

  const std::vector<PrintedText> empty = column_texts(0);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].Text, "空");

  const std::vector<PrintedText> one = column_texts(1);
  ASSERT_EQ(one.size(), 6u);
  for (std::size_t j = 1; j < one.size(); ++j) EXPECT_EQ(one[j].Text, "-2.5 ");
}

TEST_F(SummaryTable, UnitInParentheses) {
  const std::pair<CellValue, std::string> cases[] = {
      {CellValue::empty(), ""},  // as a paste has none: no 「()」
      {CellValue::of_text(""), ""},
      {CellValue::of_text(" "), "( )"},
      {CellValue::of_text("kg"), "(kg)"},
      {CellValue::of_number(100), "(100)"},
      {CellValue::of_number(2.5), "(2.5)"},
  };
  for (const auto& [unit, printed] : cases) {
    data.unit = unit;
    summarise_and_draw();
    ASSERT_EQ(table.surface.texts().size(), 6u);  // no series: grid, captions and unit only
    EXPECT_EQ(table.surface.texts()[5],
              text_at(13.8 * column_width(), 2860, printed, kSaved, 15200 - 13.8 * column_width()));
  }
}

TEST_F(SummaryTable, RunningAgainClearsAndDrawsTheSameTable) {
  test_support::load_series(data, 2, "C", {5, 9, 1, 7, 3, 13, 11});
  summarise_and_draw();
  const std::vector<PrintedText> first = table.surface.texts();
  summarise_and_draw();
  EXPECT_EQ(table.surface.texts(), first);
}

TEST_F(SummaryTable, OtherSizesMeasureEverythingFromTheInnerSize) {
  test_support::load_series(data, 7, "H", {1, 2, 3, 4});
  for (float width : {14000.0f, 15583.0f, 16000.0f}) {
    SCOPED_TRACE(width);
    const double height = 3337;
    table.surface.set_inner_size(width, static_cast<float>(height));
    summarise_and_draw();

    const double cw = width / 14.6, rh = height / 6, reference = width / 7.6;
    EXPECT_EQ(table.ColumnRules[0].X1, 1800);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(table.ColumnRules[i].X1, single(1800 + i * cw));
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(table.RowRules[i].Y1, single((i + 1) * rh));

    // The captions move with the width, left of x = 0 on a narrow surface.
    const std::vector<PrintedText>& texts = table.surface.texts();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], text_at(reference - 1500, 1.2 * rh, "最大値"));
    EXPECT_EQ(texts[1], text_at(reference - 2000, 2.2 * rh, "第３四分位数"));
    EXPECT_EQ(texts[1].X < 0, width < 15200);
    EXPECT_EQ(texts[5], text_at(13.8 * cw, 5.2 * rh, "", kSaved, width - 13.8 * cw));
    EXPECT_EQ(texts[6], text_at(1850 + 7 * cw, 0.2 * rh, "H", kSaved, cw - 65));
    EXPECT_EQ(texts[8], text_at(1850 + 7 * cw, 4.2 * rh, " 1.5 ", kSaved, cw - 65));
  }
}

}  // namespace
}  // namespace hakohige

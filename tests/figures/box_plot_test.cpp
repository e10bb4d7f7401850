#include "figures/box_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figures/summary_table.h"
#include "series.h"
#include "stats/quartiles.h"
#include "stats/statistics.h"
#include "stats/value_axis.h"

namespace hakohige {
namespace {

constexpr float kSaved = 14.25f;
const std::vector<double> kWorked = {12, 20, 25, 30, 35, 40, 57};  // 12, 20, 30, 40, 57

class BoxPlot : public ::testing::Test {
 protected:
  BoxPlot() {
    create_figure_elements(table, plot);
    table.surface.set_inner_size(15200, 3300);
    plot.surface.set_inner_size(14600, 5000);
    plot.surface.Visible = false;
  }

  // ② and then what the box-plot button does: the axis, then the figure.
  AxisChoice draw(const PlotExtras& extras = {}) {
    summarise();
    axis = ScaleValueAxis(summaries);
    draw_on(axis, extras);
    return axis;
  }
  void summarise() {
    summaries = summarize_present_series(data);
    DrawSummaryTable(data, summaries, table);
  }
  void draw_on(const AxisChoice& chosen, const PlotExtras& extras = {}) {
    DrawBoxPlot(data, summaries, chosen, series_marks(summaries, extras.outliers, extras.mean), plot);
  }

  double value_scale() const { return 0.8 * 5000 / (axis.AxisTop - axis.AxisBottom); }
  float value_y(double v) const { return single(500 + value_scale() * (axis.AxisTop - v)); }

  // Every element of series k, shown or hidden together.
  void expect_series_visible(int k, bool visible) const {
    SCOPED_TRACE(k);
    EXPECT_EQ(plot.Whiskers[k].Visible, visible);
    EXPECT_EQ(plot.UpperCaps[k].Visible, visible);
    EXPECT_EQ(plot.Medians[k].Visible, visible);
    EXPECT_EQ(plot.LowerCaps[k].Visible, visible);
    EXPECT_EQ(plot.Boxes[k].Visible, visible);
  }

  // The elements of series k around its middle x: a whisker from `top` to
  // `bottom` with caps there, the box and the median line.
  void expect_series(int k, float middle, float top, float bottom, float box_top, float box_height,
                     float median) const {
    SCOPED_TRACE(k);
    expect_series_visible(k, true);
    const LineElement& whisker = plot.Whiskers[k];
    EXPECT_EQ(whisker.X1, middle);
    EXPECT_EQ(whisker.X2, middle);
    EXPECT_EQ(whisker.Y1, top);
    EXPECT_EQ(whisker.Y2, bottom);
    for (const LineElement* cap : {&plot.UpperCaps[k], &plot.LowerCaps[k]}) {
      EXPECT_EQ(cap->X1, single(middle - 200.0));
      EXPECT_EQ(cap->X2, single(middle + 200.0));
    }
    EXPECT_EQ(plot.UpperCaps[k].Y1, top);
    EXPECT_EQ(plot.UpperCaps[k].Y2, top);
    EXPECT_EQ(plot.LowerCaps[k].Y1, bottom);
    EXPECT_EQ(plot.LowerCaps[k].Y2, bottom);
    const RectElement& box = plot.Boxes[k];
    EXPECT_EQ(box.Left, single(middle - 300.0));
    EXPECT_EQ(box.Width, 600);
    EXPECT_EQ(box.Top, box_top);
    EXPECT_EQ(box.Height, box_height);
    const LineElement& line = plot.Medians[k];
    EXPECT_EQ(line.X1, single(middle - 300.0));
    EXPECT_EQ(line.X2, single(middle + 290.0));
    EXPECT_EQ(line.Y1, median);
    EXPECT_EQ(line.Y2, median);
  }

  int visible_ticks() const {
    int n = 0;
    for (int i = 0; i <= 11; ++i) n += plot.Ticks[i].Visible;
    return n;
  }

  // The value labels: the texts printed left of the ticks.
  std::vector<PrintedText> labels() const {
    std::vector<PrintedText> found;
    for (const PrintedText& t : plot.surface.texts()) {
      if (t.X > 0 && t.X < 1800) found.push_back(t);
    }
    return found;
  }

  DataSet data;
  Summaries summaries;
  AxisChoice axis;
  TablePicture table;
  PlotPicture plot;
};

TEST_F(BoxPlot, WorkedExampleGeometryAndTexts) {
  for (int k = 0; k < kSeriesSlots; ++k) test_support::load_series(data, k, test_support::series_name(k), kWorked);
  data.unit = CellValue::of_text("cm");
  draw();
  ASSERT_EQ(axis.IntervalCount, 10);
  ASSERT_EQ(axis.AxisStep, 5);
  ASSERT_EQ(axis.AxisTop, 60);
  ASSERT_EQ(axis.AxisBottom, 10);
  EXPECT_TRUE(plot.surface.Visible);

  for (int i = 0; i <= 12; ++i) {
    SCOPED_TRACE(i);
    const LineElement& frame = plot.Frame[i];
    EXPECT_EQ(frame.X1, 1800.0f + 1000.0f * static_cast<float>(i));
    EXPECT_EQ(frame.X2, frame.X1);
    EXPECT_EQ(frame.Y1, 4650);
    EXPECT_EQ(frame.Y2, 350);
    EXPECT_TRUE(frame.Visible);
  }
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const float y = 500.0f + 400.0f * static_cast<float>(i);
    const LineElement& tick = plot.Ticks[i];
    const LineElement& grid = plot.Grid[i + 1];
    EXPECT_TRUE(tick.Visible);
    EXPECT_EQ(tick.X1, 1800);
    EXPECT_EQ(tick.X2, 1900);
    EXPECT_EQ(tick.Y1, y);
    EXPECT_EQ(tick.Y2, y);
    EXPECT_TRUE(grid.Visible);
    EXPECT_EQ(grid.X1, 1900);
    EXPECT_EQ(grid.X2, 13800);
    EXPECT_EQ(grid.Y1, y);
    EXPECT_EQ(grid.Y2, y);
    EXPECT_EQ(grid.BorderStyle, LineStyle::Dotted);
  }
  EXPECT_FALSE(plot.Ticks[11].Visible);
  EXPECT_FALSE(plot.Grid[12].Visible);
  EXPECT_FALSE(plot.Grid[0].Visible);

  for (int k = 0; k < kSeriesSlots; ++k) {
    const float dx = 1000.0f * static_cast<float>(k);
    expect_series(k, 2300 + dx, 740, 4340, 2100, 1600, 2900);
  }
  EXPECT_EQ(plot.UpperCaps[0].X1, 2100);
  EXPECT_EQ(plot.Medians[0].X2, 2590);
  EXPECT_EQ(plot.Medians[0].BorderWidth, 2);

  std::vector<PrintedText> expected;
  for (int k = 0; k < kSeriesSlots; ++k) {
    // A name has its column less the indent and a pixel.
    expected.push_back({1850.0f + 1000.0f * static_cast<float>(k), 4650, kSaved, test_support::series_name(k), 935});
  }
  const float label_x = single(14600.0 / 7.6 - 800 - 200);
  for (int i = 0; i <= 10; ++i) {
    expected.push_back({label_x, 357.5f + 400.0f * static_cast<float>(i), kSaved, test_support::printed_number(60 - 5 * i)});
  }
  expected.push_back({0, 0, kSaved, "(cm)"});
  EXPECT_EQ(plot.surface.texts(), expected);
  EXPECT_NEAR(label_x, 921.05, 0.01);

  for (int i = 0; i < plot.OutlierMarks.size(); ++i) EXPECT_FALSE(plot.OutlierMarks[i].Visible);
  for (int i = 0; i < plot.MeanMarks.size(); ++i) EXPECT_FALSE(plot.MeanMarks[i].Visible);

  // The same summary draws the same figure.
  const PlotPicture first = plot;
  draw();
  EXPECT_EQ(plot.surface.texts(), first.surface.texts());
  EXPECT_EQ(plot.Boxes[7].Top, first.Boxes[7].Top);
}

TEST_F(BoxPlot, OddSizesKeepDoublePrecisionUntilAPositionIsSet) {
  const double width = 15583, height = 5013;  // PlotTop's rounding shows at tick 1
  plot.surface.set_inner_size(static_cast<float>(width), static_cast<float>(height));
  test_support::load_series(data, 7, "H", {1.3, 2.7, 3.1, 9.9, 4.45});
  const AxisChoice axis = draw();

  const double cw = width / 14.6;
  const float plot_top = single(height / 10);
  const double spacing = 0.8 * height / axis.IntervalCount;
  const double scale = 0.8 * height / (axis.AxisTop - axis.AxisBottom);
  for (int i = 0; i <= 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plot.Frame[i].X1, single(1800 + i * cw));
    EXPECT_EQ(plot.Frame[i].Y1, single(height / 10 * 9.3));
    EXPECT_EQ(plot.Frame[i].Y2, single(height / 10 * 0.7));
  }
  const std::vector<PrintedText> shown = labels();
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(axis.IntervalCount + 1));
  for (int i = 0; i <= axis.IntervalCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plot.Ticks[i].Y1, single(plot_top + i * spacing));
    EXPECT_EQ(plot.Grid[i + 1].X2, plot.Frame[12].X2);
    EXPECT_EQ(shown[i].Y, single(plot_top + i * spacing - 142.5));
  }
  EXPECT_EQ(plot.surface.texts()[0],
            (PrintedText{single(1850 + 7 * cw), single(height / 10 * 9.3), kSaved, "H", single(cw - 65)}));

  const float middle = single(1800 + 7.5 * cw);
  expect_series(7, middle, single(0.1 * height + scale * (axis.AxisTop - 9.9)),
                single(0.9 * height + scale * (axis.AxisBottom - 1.3)),
                single(plot_top + scale * (axis.AxisTop - summary_of(summaries, 7)->five.upper_quartile.value)),
                single(scale * (summary_of(summaries, 7)->five.upper_quartile.value - summary_of(summaries, 7)->five.lower_quartile.value)),
                single(plot_top + scale * (axis.AxisTop - 3.1)));
}

TEST_F(BoxPlot, FewerIntervalsHideTheEarlierTicksAndLabels) {
  test_support::load_series(data, 0, "A", kWorked);
  ASSERT_EQ(draw().IntervalCount, 10);
  ASSERT_EQ(visible_ticks(), 11);

  test_support::load_series(data, 0, "A", {0, 20, 57});
  draw();
  ASSERT_EQ(axis.IntervalCount, 6);
  ASSERT_EQ(axis.AxisStep, 10);
  const double spacing = 0.8 * 5000 / 6;
  for (int i = 0; i <= 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plot.Ticks[i].Visible, i <= 6);
    EXPECT_EQ(plot.Grid[i + 1].Visible, i <= 6);
    if (i <= 6) {
      EXPECT_EQ(plot.Ticks[i].Y1, single(500 + i * spacing));
    }
  }
  const std::vector<PrintedText> shown = labels();
  ASSERT_EQ(shown.size(), 7u);
  for (int i = 0; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].Text, test_support::printed_number(60 - 10 * i));
    EXPECT_EQ(shown[i].Y, single(500 + i * spacing - 142.5));
  }
}

TEST_F(BoxPlot, OnlyPresentSeriesHaveBoxesUnderTheirTableColumns) {
  for (int k = 0; k < kSeriesSlots; ++k) test_support::load_series(data, k, "S", kWorked);
  draw();  // an earlier figure with every box shown
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (k != 0 && k != 5 && k != 11) test_support::load_series(data, k, CellValue::empty(), {});
  }
  plot.surface.set_inner_size(15200, 5000);  // as wide as the table
  draw();

  for (int i = 0; i <= 12; ++i) EXPECT_EQ(plot.Frame[i].X1, table.ColumnRules[i].X1);
  for (int k = 0; k < kSeriesSlots; ++k) {
    SCOPED_TRACE(k);
    const bool present = k == 0 || k == 5 || k == 11;
    expect_series_visible(k, present);
    EXPECT_TRUE(plot.Frame[k].Visible);
    int names = 0;
    for (const PrintedText& t : plot.surface.texts()) names += t.X == single(1850 + k * (15200.0 / 14.6));
    EXPECT_EQ(names, present ? 1 : 0);
    if (!present) continue;
    const RectElement& box = plot.Boxes[k];
    EXPECT_EQ(plot.Whiskers[k].X1, single(1800 + (k + 0.5) * (15200.0 / 14.6)));
    EXPECT_NEAR(plot.Whiskers[k].X1, (table.ColumnRules[k].X1 + table.ColumnRules[k + 1].X1) / 2, 0.01);
    EXPECT_GT(box.Left, table.ColumnRules[k].X1);
    EXPECT_LT(box.Left + box.Width, table.ColumnRules[k + 1].X1);
  }
}

TEST_F(BoxPlot, NamesLongerThanThreeCharactersPrintTwoPointsSmaller) {
  const std::pair<CellValue, float> names[] = {
      {CellValue::of_text("ABC"), kSaved},
      {CellValue::of_text("ABCD"), 12.25f},
      {CellValue::of_text("１２３"), kSaved},
      {CellValue::of_text("１２３４"), 12.25f},
      {CellValue::of_number(2020), 12.25f},
  };
  for (int k = 0; k < static_cast<int>(std::size(names)); ++k) test_support::load_series(data, k, names[k].first, kWorked);
  data.unit = CellValue::of_number(100);
  draw();

  const std::vector<PrintedText>& texts = plot.surface.texts();
  ASSERT_EQ(texts.size(), std::size(names) + 11 + 1);
  for (std::size_t k = 0; k < std::size(names); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(texts[k].FontSize, names[k].second);
    EXPECT_EQ(texts[k].Y, 4650);
  }
  EXPECT_EQ(texts[4].Text, " 2020 ");
  for (const PrintedText& label : labels()) EXPECT_EQ(label.FontSize, kSaved);  // and raised by 10 x 14.25
  EXPECT_EQ(labels()[0].Y, 357.5f);
  EXPECT_EQ(texts.back(), (PrintedText{0, 0, kSaved, "(100)"}));
  EXPECT_EQ(plot.surface.FontSize, kSaved);
}

TEST_F(BoxPlot, EqualValuesOneValueAndNoValues) {
  test_support::load_series(data, 0, "A", {5, 5, 5});
  test_support::load_series(data, 1, "B", {5.5});
  test_support::load_series(data, 2, "C", {});
  draw();
  ASSERT_EQ(axis.IntervalCount, 1);  // 5 to 6 in one step of 1
  ASSERT_EQ(axis.AxisBottom, 5);

  // A minimum on the axis bottom ends at the lowest tick.
  expect_series(0, 2300, 4500, 4500, 4500, 0, 4500);
  EXPECT_EQ(plot.LowerCaps[0].Y1, plot.Ticks[1].Y1);
  expect_series(1, 3300, 2500, 2500, 2500, 0, 2500);
  expect_series_visible(2, false);
  EXPECT_EQ(plot.surface.texts()[2].Text, "C");
  EXPECT_EQ(plot.surface.texts().back().Text, "");  // no unit, no 「()」
}

TEST_F(BoxPlot, WhiskersAtTheAxisEndsAndBeyondTheTop) {
  test_support::load_series(data, 0, "A", {0, 500, 1000});
  draw();
  ASSERT_EQ(axis.AxisTop, 1000);
  EXPECT_EQ(plot.Whiskers[0].Y1, plot.Ticks[0].Y1);
  EXPECT_EQ(plot.Whiskers[0].Y2, plot.Ticks[10].Y1);

  // An axis whose top lies below the largest value: -55 on an axis from
  // -200 to -60, as a rounding of negative tops downwards would give it.
  test_support::load_series(data, 0, "A", {-200, -100, -55});
  summarise();
  draw_on({-60, -200, 20, 7});
  EXPECT_EQ(plot.Whiskers[0].Y1, single(0.1 * 5000 + 4000.0 / 140 * (-60 - -55.0)));
  EXPECT_LT(plot.Whiskers[0].Y1, plot.Ticks[0].Y1);
  EXPECT_EQ(plot.UpperCaps[0].Y1, plot.Whiskers[0].Y1);
  EXPECT_EQ(plot.Whiskers[0].Y2, 4500);
  EXPECT_EQ(plot.Whiskers[0].Y2, plot.Ticks[7].Y1);
}

TEST_F(BoxPlot, LabelsStartFurtherLeftByTheLengthOfTheirWholePart) {
  test_support::load_series(data, 0, "A", {0, 1000});
  draw();
  std::vector<PrintedText> shown = labels();
  ASSERT_EQ(shown.size(), 11u);
  ASSERT_EQ(shown[0].Text, " 1000 ");
  ASSERT_EQ(shown[1].Text, " 900 ");
  EXPECT_NEAR(shown[1].X - shown[0].X, 100, 1e-3);
  EXPECT_NEAR(shown[10].X - shown[1].X, 200, 1e-3);  // " 0 "

  test_support::load_series(data, 0, "A", {-50, 100});
  draw();
  shown = labels();
  ASSERT_EQ(shown.front().Text, " 110 ");
  ASSERT_EQ(shown.back().Text, "-50 ");
  EXPECT_EQ(shown.front().X, shown.back().X);  // a minus sign counts
}

TEST_F(BoxPlot, ABadAxisNeverDividesByZero) {
  test_support::load_series(data, 0, "A", {5, 5});
  summarise();
  for (const AxisChoice bad : {AxisChoice{5, 5, 1, 0}, AxisChoice{5, 5, 1, -3}, AxisChoice{5, 5, 1, 50}}) {
    SCOPED_TRACE(bad.IntervalCount);
    draw_on(bad);
    EXPECT_LE(visible_ticks(), 12);
    for (int i = 0; i <= 11; ++i) EXPECT_TRUE(std::isfinite(plot.Ticks[i].Y1));
    EXPECT_TRUE(std::isfinite(plot.Whiskers[0].Y1));
    EXPECT_TRUE(std::isfinite(plot.Whiskers[0].Y2));
    EXPECT_TRUE(std::isfinite(plot.Boxes[0].Top));
    EXPECT_TRUE(std::isfinite(plot.Boxes[0].Height));
    EXPECT_TRUE(std::isfinite(plot.Medians[0].Y1));
  }
}

// Extras: outliers apart from the whisker, and the mean.

TEST_F(BoxPlot, OutliersEndTheWhiskerAtTheLastOtherValue) {
  test_support::load_series(data, 0, "A", {1, 2, 3, 4, 5, 6, 7, 8, 15});  // upper fence 15
  test_support::load_series(data, 1, "B", {1, 2, 3, 4, 5, 6, 7, 8, 9});   // none
  test_support::load_series(data, 2, "C", {-30, 1, 2, 3, 4, 5, 6, 7, 8, 20, 30});
  draw();
  const PlotPicture plain = plot;
  draw({.outliers = true});

  EXPECT_EQ(axis.AxisTop, 31);  // the axis still covers every value
  EXPECT_EQ(plot.Whiskers[0].Y1, single(0.1 * 5000 + value_scale() * (axis.AxisTop - 8)));
  EXPECT_EQ(plot.UpperCaps[0].Y1, plot.Whiskers[0].Y1);
  EXPECT_EQ(plot.Whiskers[0].Y2, plain.Whiskers[0].Y2);
  EXPECT_EQ(plot.Whiskers[2].Y2, single(0.9 * 5000 + value_scale() * (axis.AxisBottom - 1)));
  EXPECT_EQ(plot.LowerCaps[2].Y1, plot.Whiskers[2].Y2);
  for (int k = 0; k <= 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(plot.Boxes[k].Top, plain.Boxes[k].Top);  // quartiles never change
    EXPECT_EQ(plot.Boxes[k].Height, plain.Boxes[k].Height);
    EXPECT_EQ(plot.Medians[k].Y1, plain.Medians[k].Y1);
  }
  EXPECT_EQ(plot.Whiskers[1].Y1, plain.Whiskers[1].Y1);
  EXPECT_EQ(plot.Whiskers[1].Y2, plain.Whiskers[1].Y2);

  // One mark per outlier, in series order and ascending within a series.
  const std::pair<int, double> marks[] = {{0, 15}, {2, -30}, {2, 20}, {2, 30}};
  ASSERT_GE(plot.OutlierMarks.size(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const MarkElement& m = plot.OutlierMarks[i];
    EXPECT_TRUE(m.Visible);
    EXPECT_EQ(m.MarkShape, MarkElement::Shape::Circle);
    EXPECT_EQ(m.X, plot.Whiskers[marks[i].first].X1);
    EXPECT_EQ(m.Y, value_y(marks[i].second));
  }

  // Fewer outliers hide the marks left over; with the extra off, none show.
  test_support::load_series(data, 2, CellValue::empty(), {});
  draw({.outliers = true});
  EXPECT_TRUE(plot.OutlierMarks[0].Visible);
  for (int i = 1; i < plot.OutlierMarks.size(); ++i) EXPECT_FALSE(plot.OutlierMarks[i].Visible);
  draw();
  EXPECT_FALSE(plot.OutlierMarks[0].Visible);
  EXPECT_EQ(plot.Whiskers[0].Y1, single(0.1 * 5000 + value_scale() * (axis.AxisTop - 15)));
}

TEST_F(BoxPlot, MeanMarksStandAtTheMeanOfEveryShownSeries) {
  test_support::load_series(data, 0, "A", {1, 2, 3, 10});
  test_support::load_series(data, 3, "B", {7});
  test_support::load_series(data, 4, "C", {});
  draw({.mean = true});

  const MarkElement& first = plot.MeanMarks[0];
  EXPECT_TRUE(first.Visible);
  EXPECT_EQ(first.MarkShape, MarkElement::Shape::Plus);
  EXPECT_EQ(first.X, plot.Whiskers[0].X1);
  EXPECT_EQ(first.Y, value_y(4));
  EXPECT_TRUE(plot.MeanMarks[3].Visible);
  EXPECT_EQ(plot.MeanMarks[3].Y, plot.Medians[3].Y1);  // one value: the mean is the median
  for (int k : {1, 2, 4}) EXPECT_FALSE(plot.MeanMarks.exists(k) && plot.MeanMarks[k].Visible);

  draw();
  for (int k = 0; k < plot.MeanMarks.size(); ++k) EXPECT_FALSE(plot.MeanMarks.exists(k) && plot.MeanMarks[k].Visible);
}

}  // namespace
}  // namespace hakohige

#include "figures/horizontal_plot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "series.h"
#include "shown_elements.h"
#include "views/horizontal_view.h"

namespace hakohige {
namespace {

using test_support::expect_line;
using test_support::load_series;
using test_support::shown;

constexpr float kFont = 14.25f;

class HorizontalPlot : public ::testing::Test {
 protected:
  // The view of the data with these extras, summarised as ② would, on its
  // round axis; what is wrong with the classes in problem.
  RoundAxis draw(const HorizontalExtras& extras = {}) {
    const ViewData shown = view_data(std::make_shared<const DataSet>(data), nullptr, {});
    problem = draw_horizontal_view(shown, extras, plot);
    return shown.teaching_axis;
  }

  const PrintedText* text(const std::string& t, float font = 0) const {
    for (const PrintedText& p : plot.surface.texts()) {
      if (p.Text == t && (font == 0 || p.FontSize == font)) return &p;
    }
    return nullptr;
  }

  DataSet data;
  std::string problem;
  HorizontalPicture plot;
};

// Axis 10 to 60 in steps of 5 from x = 2100 to 14300: 244 twips a unit.
// Rows of 800 twips from y = 300; the boxes on their middle lines.
TEST_F(HorizontalPlot, WorkedExampleGeometryAndTexts) {
  load_series(data, 0, "A", {12, 20, 25, 30, 35, 40, 57});
  load_series(data, 2, "C", {50, 15});
  data.unit = CellValue::of_text("cm");
  const RoundAxis axis = draw();
  ASSERT_EQ(axis.step(), 5);
  ASSERT_EQ(axis.intervals, 10);
  const auto x = [](double v) { return static_cast<float>(2100 + 244 * (v - 10)); };

  const auto whiskers = shown(plot.Whiskers), caps = shown(plot.Caps), medians = shown(plot.Medians);
  const auto boxes = shown(plot.Boxes);
  ASSERT_EQ(whiskers.size(), 2u);
  ASSERT_EQ(caps.size(), 4u);
  ASSERT_EQ(boxes.size(), 2u);
  expect_line(whiskers[0], x(12), 700, x(57), 700);
  expect_line(caps[0], x(12), 570, x(12), 830);
  expect_line(caps[1], x(57), 570, x(57), 830);
  EXPECT_EQ(boxes[0].Left, x(20));
  EXPECT_EQ(boxes[0].Width, x(40) - x(20));
  EXPECT_EQ(boxes[0].Top, 500);
  EXPECT_EQ(boxes[0].Height, 400);
  EXPECT_TRUE(boxes[0].Opaque);
  EXPECT_FALSE(boxes[0].FillColor);
  expect_line(medians[0], x(30), 500, x(30), 900);
  EXPECT_EQ(medians[0].BorderWidth, 2);
  // The second present series in the second row, whatever its column.
  expect_line(whiskers[1], x(15), 1500, x(50), 1500);
  expect_line(medians[1], x(32.5), 1300, x(32.5), 1700);

  const auto ticks = shown(plot.Ticks), grid = shown(plot.Grid);
  ASSERT_EQ(ticks.size(), 11u);
  ASSERT_EQ(grid.size(), 11u);
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const float at = x(60 - 5 * i);
    expect_line(ticks[static_cast<std::size_t>(i)], at, 1900, at, 2000);
    expect_line(grid[static_cast<std::size_t>(i)], at, 300, at, 1900);
    EXPECT_EQ(grid[static_cast<std::size_t>(i)].BorderStyle, LineStyle::Dotted);
  }
  const auto frame = shown(plot.Frame);
  ASSERT_EQ(frame.size(), 5u);
  expect_line(frame[0], 60, 300, 14600, 300);
  expect_line(frame[1], 60, 1100, 14600, 1100);
  expect_line(frame[2], 60, 1900, 14600, 1900);
  expect_line(frame[3], 1800, 300, 1800, 1900);
  expect_line(frame[4], 14600, 300, 14600, 1900);

  // Labels centred under their ticks (two digits: 1.3 em), names level with
  // their boxes, the unit at the axis' end.
  ASSERT_TRUE(text("60"));
  EXPECT_EQ(*text("60"), (PrintedText{14300 - 185.25f, 2040, kFont, "60"}));
  EXPECT_EQ(text("10")->X, 2100 - 185.25f);
  EXPECT_EQ(*text("A"), (PrintedText{120, 557.5f, kFont, "A"}));
  EXPECT_EQ(*text("C"), (PrintedText{120, 1357.5f, kFont, "C"}));
  EXPECT_EQ(*text("(cm)"), (PrintedText{14680, 1757.5f, kFont, "(cm)"}));
  EXPECT_EQ(plot.surface.texts().size(), 11u + 3u);
  EXPECT_EQ(plot.surface.ScaleWidth(), 15600);
  EXPECT_EQ(plot.surface.ScaleHeight(), 2040 + 399 + 160);

  for (const auto* marks : {&plot.Dots, &plot.OutlierMarks, &plot.MeanMarks}) EXPECT_TRUE(shown(*marks).empty());
  EXPECT_TRUE(shown(plot.Bars).empty());
  EXPECT_TRUE(shown(plot.Baselines).empty());
}

// 1 to 8 and an outlier 15 (fences -5 and 15), and four 4s: axis 0 to 16
// in steps of 2, 762.5 twips a unit; rows of 1500 + 900 + 800 twips.
TEST_F(HorizontalPlot, HistogramDotsOutliersAndMean) {
  load_series(data, 0, "A", {1, 2, 3, 4, 5, 6, 7, 8, 15});
  load_series(data, 1, "B", {4, 4, 4, 4});
  const RoundAxis axis = draw({.histogram = true, .dots = true, .outliers = true, .mean = true});
  ASSERT_EQ(axis.step(), 2);
  ASSERT_EQ(axis.bottom(), 0);
  ASSERT_EQ(axis.top(), 16);
  const auto x = [](double v) { return static_cast<float>(2100 + 762.5 * v); };

  // Classes 0以上2未満 to 14以上16未満; each row's tallest bar is 1100
  // high (A's 2, B's 4) and every bar stands on its row's baseline.
  const auto bars = shown(plot.Bars);
  ASSERT_EQ(bars.size(), 6u + 1u);  // A: 1 2 2 2 1 0 0 1; B: 4
  const float a_base = 1700, b_base = 4900;
  EXPECT_EQ(bars[1].Left, x(2));
  EXPECT_EQ(bars[1].Width, x(4) - x(2) + 15);  // a pixel over its neighbour's outline
  EXPECT_EQ(bars[1].Height, 1100);
  EXPECT_EQ(bars[1].Top, a_base - 1100);
  EXPECT_EQ(bars[5].Left, x(14));
  EXPECT_EQ(bars[5].Height, 550);
  EXPECT_EQ(bars[6].Left, x(4));
  EXPECT_EQ(bars[6].Top, b_base - 1100);
  EXPECT_EQ(*bars[6].FillColor, Colour::rgb(192, 192, 192));
  const auto baselines = shown(plot.Baselines);
  ASSERT_EQ(baselines.size(), 2u);
  expect_line(baselines[0], x(0), a_base, x(16), a_base);
  expect_line(baselines[1], x(0), b_base, x(16), b_base);
  const PrintedText* two = text("2", 10);  // not the tick label
  ASSERT_TRUE(two);
  EXPECT_EQ(two->X, single((x(2) + x(4)) / 2.0 - 65));
  EXPECT_EQ(two->Y, a_base - 1100 - 220);
  EXPECT_TRUE(text("ヒストグラム：階級は 0以上2未満から幅 2 ずつ、棒の高さは度数（右端の目盛りは系列ごと）"));
  EXPECT_FALSE(text("階級の境目"));  // the ends are the ticks

  // Each row's scale up the frame's right side: A's 0, 1, 2; B's 0, 2, 4.
  const auto scales = shown(plot.Scales);
  ASSERT_EQ(scales.size(), 1u + 3u + 1u + 3u);
  expect_line(scales[0], 14600, a_base, 14600, a_base - 1100);
  expect_line(scales[2], 14600, a_base - 550, 14680, a_base - 550);
  expect_line(scales[6], 14600, b_base - 550, 14680, b_base - 550);
  EXPECT_TRUE(text("4", 9));
  EXPECT_FALSE(text("3", 9));

  // Dots of 120 twips: the four 4s in one stack; the outlier's dot a
  // circle, and a circle on the box's line as well; the whisker ends at 8.
  const auto dots = shown(plot.Dots);
  ASSERT_EQ(dots.size(), 13u);
  const MarkElement& outlier = dots[8];
  EXPECT_EQ(outlier.MarkShape, MarkElement::Shape::Circle);
  EXPECT_EQ(outlier.X, x(15));
  EXPECT_EQ(outlier.Y, 2650 - 60);
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    const MarkElement& dot = dots[static_cast<std::size_t>(9 + j)];
    EXPECT_EQ(dot.MarkShape, MarkElement::Shape::Dot);
    EXPECT_EQ(dot.X, x(4));
    EXPECT_EQ(dot.Y, 5850 - 120 * (j + 0.5f));
    EXPECT_EQ(dot.Size, single(120 * 0.85));
  }
  const auto circles = shown(plot.OutlierMarks);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].X, x(15));
  EXPECT_EQ(circles[0].Y, 3100);
  expect_line(shown(plot.Whiskers)[0], x(1), 3100, x(8), 3100);
  // The mean's plus keeps its size, in its own colour on the median line.
  const auto means = shown(plot.MeanMarks);
  ASSERT_EQ(means.size(), 2u);
  EXPECT_EQ(means[0].X, single(2100 + 762.5 * 51 / 9));
  EXPECT_EQ(means[0].Y, 3100);
  EXPECT_EQ(means[1].Size, 160);
  EXPECT_EQ(means[1].Ink, Colour::rgb(213, 94, 0));

  // Without the dots the outliers are circles on the box's line.
  draw({.outliers = true});
  const auto marks = shown(plot.OutlierMarks);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].Y, 700);
  for (const auto* gone : {&plot.Dots, &plot.MeanMarks}) EXPECT_TRUE(shown(*gone).empty());
  EXPECT_TRUE(shown(plot.Bars).empty());
  EXPECT_TRUE(shown(plot.Scales).empty());
}

// Relative frequencies put every row on one scale: A's 2 of 4 (0.50) and
// B's 1 of 1 (1.00) are bars 550 and 1100 high, on a scale of 0, 0.5, 1.
TEST_F(HorizontalPlot, RelativeFrequenciesShareOneScale) {
  load_series(data, 0, "A", {1, 1, 3, 5});
  load_series(data, 1, "B", {1});
  draw({.histogram = true, .relative = true});
  const auto bars = shown(plot.Bars);
  ASSERT_EQ(bars.size(), 3u + 1u);  // A: 2 0 1 0 1 (width 1 from 1, whole numbers); B: 1
  EXPECT_EQ(bars[0].Height, 550);
  EXPECT_EQ(bars[3].Height, 1100);
  EXPECT_TRUE(text("0.50", 10));
  EXPECT_TRUE(text("0.25", 10));
  EXPECT_TRUE(text("1.00", 10));
  for (const char* tick : {"0", "0.5", "1"}) EXPECT_TRUE(text(tick, 9)) << tick;
  EXPECT_TRUE(text("ヒストグラム：階級は 1以上2未満から幅 1 ずつ、棒の高さは相対度数（右端の目盛りは全系列で共通）"));
}

// Twenty equal values fit no dot size: the smallest is taken for all rows,
// and that stack alone packs its dots closer.
TEST_F(HorizontalPlot, ATallStackPacksItsDotsCloser) {
  load_series(data, 0, "A", std::vector<double>(20, 5));
  load_series(data, 1, "B", {1, 9});
  draw({.dots = true});
  const auto dots = shown(plot.Dots);
  ASSERT_EQ(dots.size(), 22u);
  const float bottom = 300 + 900 - 50;
  for (int j = 0; j < 20; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(dots[static_cast<std::size_t>(j)].X, dots[0].X);
    EXPECT_EQ(dots[static_cast<std::size_t>(j)].Y, bottom - 40 * (j + 0.5f));
    EXPECT_EQ(dots[static_cast<std::size_t>(j)].Size, single(80 * 0.85));
  }
  EXPECT_EQ(dots[20].Y, bottom + 1700 - 40);  // the next row's: a full diameter
  EXPECT_EQ(dots[21].Size, dots[0].Size);
}

// Only equal values stack: 60 to 64 on an axis of 0 to 100 (122 twips a
// unit) are five dots at their values, the two 64s one above the other;
// the dots shrink until different values no longer overlap. Values closer
// than the smallest dot share a stack, and the figure says so.
TEST_F(HorizontalPlot, OnlyEqualValuesStack) {
  load_series(data, 0, "A", {60, 61, 62, 63, 64, 64});
  load_series(data, 1, "B", {0, 100});
  draw({.dots = true});
  auto dots = shown(plot.Dots);
  ASSERT_EQ(dots.size(), 8u);
  const auto x = [](double v) { return single(2100 + 122 * v); };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dots[static_cast<std::size_t>(i)].X, x(i < 5 ? 60 + i : 64)) << i;
  EXPECT_EQ(dots[4].Y - dots[5].Y, 120);  // one diameter: the largest, 122 twips apart
  EXPECT_EQ(dots[0].Size, single(120 * 0.85));
  EXPECT_EQ(dots[0].Y, dots[4].Y);
  EXPECT_FALSE(text("ドットプロット：値が近すぎて点が重なるため、近い値の点を一つの列に積み上げています", 10.5f));

  load_series(data, 0, "A", {60, 61, 61.5, 64});  // 61 twips apart: 50-twip dots
  draw({.dots = true});
  EXPECT_EQ(shown(plot.Dots)[1].X, x(61));
  EXPECT_EQ(shown(plot.Dots)[2].X, x(61.5));
  EXPECT_EQ(shown(plot.Dots)[0].Size, single(50 * 0.85));
  EXPECT_FALSE(text("ドットプロット：値が近すぎて点が重なるため、近い値の点を一つの列に積み上げています", 10.5f));

  load_series(data, 0, "A", {60, 60.2, 60.4, 64});  // 24.4 twips apart: below the smallest dot
  draw({.dots = true});
  dots = shown(plot.Dots);
  ASSERT_EQ(dots.size(), 6u);
  EXPECT_EQ(dots[0].X, dots[1].X);
  EXPECT_EQ(dots[3].X, x(64));
  EXPECT_EQ(dots[0].Size, single(50 * 0.85));
  EXPECT_TRUE(text("ドットプロット：値が近すぎて点が重なるため、近い値の点を一つの列に積み上げています", 10.5f));
}

// Classes beyond the axis carry it on by whole steps, its ticks where they
// were; a start above the minimum moves down and the legend says so.
TEST_F(HorizontalPlot, ClassesBeyondTheAxisExtendIt) {
  load_series(data, 0, "A", {1000, 1500, 2000});  // axis 1000 to 2000 in steps of 100
  draw({.histogram = true});
  auto ticks = shown(plot.Ticks);
  ASSERT_EQ(ticks.size(), 12u);  // the maximum 2000 has a class of its own, up to 2100
  EXPECT_EQ(ticks.front().X1, 14300);
  EXPECT_TRUE(text("2100"));
  EXPECT_EQ(ticks.back().X1, 2100);
  EXPECT_TRUE(text("1000"));

  draw({.histogram = true, .class_width = 300, .class_start = 1100});
  ticks = shown(plot.Ticks);
  ASSERT_EQ(ticks.size(), 16u + 6u);  // 800 to 2300, and the class ends under them
  // Four digits do not fit between ticks 813 twips apart: every second
  // tick from the top has its label.
  EXPECT_TRUE(text("2300"));
  EXPECT_FALSE(text("2200"));
  EXPECT_TRUE(text("900"));
  EXPECT_FALSE(text("800", kFont));
  EXPECT_EQ(shown(plot.Bars).size(), 3u);  // 800, 1400 and 2000 以上
  EXPECT_TRUE(text("ヒストグラム：階級は 800以上1100未満から幅 300 ずつ、棒の高さは度数（右端の目盛りは系列ごと）"));
  EXPECT_TRUE(text("最初の階級の下端は指定の 1100 から最小値を含む 800 にずらしました"));
  // The width is not the step: the ends are labelled under the ticks' labels.
  ASSERT_TRUE(text("階級の境目", 10.5f));
  for (const char* end : {"800", "1100", "1400", "1700", "2000", "2300"}) EXPECT_TRUE(text(end, 10.5f)) << end;
  EXPECT_EQ(text("1100", 10.5f)->Y, text("階級の境目")->Y + 20);
  EXPECT_GT(text("1100", 10.5f)->Y, text("900")->Y);
}

// A plot taller than a screen (six rows of 2300 twips) has its labels
// above it as well, the rows moved down under them; a short one does not.
TEST_F(HorizontalPlot, ATallPlotHasItsLabelsAboveItToo) {
  for (int k = 0; k < 6; ++k) load_series(data, k, test_support::series_name(k), {0, 5, 10});
  draw({.histogram = true});
  std::vector<float> ys;
  for (const PrintedText& t : plot.surface.texts()) {
    if (t.Text == "10" && t.FontSize == kFont) ys.push_back(t.Y);
  }
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_EQ(ys[1], 300);
  EXPECT_EQ(shown(plot.Frame).front().Y1, 760);
  EXPECT_EQ(shown(plot.Grid).front().Y1, 760);

  for (int k = 1; k < 6; ++k) load_series(data, k, "", {});
  draw({.histogram = true});
  EXPECT_EQ(shown(plot.Frame).front().Y1, 300);
}

TEST_F(HorizontalPlot, ClassesThatCannotBeMadeAreSaidAndLeftOut) {
  load_series(data, 0, "A", {1000, 2000});
  draw({.histogram = true});
  EXPECT_EQ(problem, "");
  draw({.histogram = true, .class_width = -1});
  EXPECT_EQ(problem, "階級の幅は 0 より大きい数にしてください。");
  draw({.histogram = true, .class_width = 0.01});
  EXPECT_EQ(problem,
            "階級の幅 0.01 では階級が多すぎるか、値に比べて細かすぎます（100 個まで）。幅を大きくしてください。");
  EXPECT_TRUE(shown(plot.Bars).empty());
  EXPECT_EQ(shown(plot.Boxes).size(), 1u);
}

// Names print as under the vertical plot's columns, two points smaller
// beyond three characters, and smaller still to stay left of the frame
// (1620 twips of room).
TEST_F(HorizontalPlot, NamesShrinkAsTheVerticalPlotsThenToTheirRoom) {
  struct Case {
    const char* name;
    float font;
  };
  const Case cases[] = {{"ABC", 14.25f}, {"ABCD", 12.25f}, {"一年二組の身長", 11.25f}};
  for (int k = 0; k < 3; ++k) load_series(data, k, cases[k].name, {1, 2});
  draw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(text(c.name));
    EXPECT_EQ(text(c.name)->FontSize, c.font);
  }
}

TEST_F(HorizontalPlot, ASeriesWithoutValuesHasItsRowAndNoBox) {
  load_series(data, 0, "A", {});
  load_series(data, 1, "B", {3, 5});
  draw({.histogram = true, .dots = true, .mean = true});
  EXPECT_TRUE(text("A"));
  EXPECT_EQ(shown(plot.Boxes).size(), 1u);
  EXPECT_EQ(shown(plot.Dots).size(), 2u);
  EXPECT_EQ(shown(plot.MeanMarks).size(), 1u);
  EXPECT_EQ(shown(plot.Baselines).size(), 2u);

  // No present series: the axis alone.
  data = DataSet{};
  draw({.histogram = true});
  EXPECT_TRUE(shown(plot.Boxes).empty());
  EXPECT_TRUE(shown(plot.Baselines).empty());
  EXPECT_EQ(shown(plot.Ticks).size(), 11u);
}

}  // namespace
}  // namespace hakohige

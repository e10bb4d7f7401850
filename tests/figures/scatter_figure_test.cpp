#include "figures/scatter_figure.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shown_elements.h"

namespace hakohige {
namespace {

using test_support::shown;

ScatterInput corners() {
  ScatterInput input;
  input.x_caption = "横軸";
  input.y_caption = "縦軸";
  input.x = {0, 10, 0, 10, 4};
  input.y = {0, 0, 100, 100, 30};
  input.x_ticks = {0, 2, 4, 6, 8, 10};
  input.y_ticks = {0, 20, 40, 60, 80, 100};
  input.statistics.count = 5;
  input.statistics.mean_x = {4.8, std::nullopt};
  input.statistics.mean_y = {46, std::nullopt};
  return input;
}

// The ends of the axes are the square's corners, y growing upwards; a line
// through the origin is cut where it leaves the square.
TEST(ScatterFigure, PointsOnTheAxesAndLinesInsideTheSquare) {
  ScatterInput input = corners();
  input.lines = {{20, {}}};  // y = 20x leaves at x = 5, y = 100
  input.mean_lines = QuadrantCounts{};
  ScatterPicture picture;
  DrawScatterPlot(input, {}, picture);
  const auto points = shown(picture.Points);
  ASSERT_EQ(points.size(), 5U);
  const float left = points[0].X, right = points[1].X, bottom = points[0].Y, top = points[2].Y;
  EXPECT_LT(left, right);
  EXPECT_LT(top, bottom);
  EXPECT_FLOAT_EQ(points[3].X, right);
  EXPECT_FLOAT_EQ(points[3].Y, top);
  EXPECT_FLOAT_EQ(points[4].X, left + 0.4f * (right - left));
  EXPECT_FLOAT_EQ(points[4].Y, bottom - 0.3f * (bottom - top));

  const auto lines = shown(picture.Rules);
  const auto line_from = [&](float x, float y) {
    return std::find_if(lines.begin(), lines.end(), [&](const LineElement& l) { return l.X1 == x && l.Y1 == y && l.BorderWidth == 2; });
  };
  const auto slope = line_from(left, bottom);
  ASSERT_NE(slope, lines.end());
  EXPECT_FLOAT_EQ(slope->X2, left + 0.5f * (right - left));
  EXPECT_FLOAT_EQ(slope->Y2, top);
  // x = x̄ and y = ȳ, dotted, from edge to edge.
  const float mean_x = left + 0.48f * (right - left), mean_y = bottom - 0.46f * (bottom - top);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LineElement& l) {
    return l.BorderStyle == LineStyle::Dotted && l.X1 == l.X2 && std::abs(l.X1 - mean_x) < 0.5f && l.Y1 == top && l.Y2 == bottom;
  }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LineElement& l) {
    return l.BorderStyle == LineStyle::Dotted && l.Y1 == l.Y2 && std::abs(l.Y1 - mean_y) < 0.5f && l.X1 == left && l.X2 == right;
  }));
  // A line that passes the square by is not drawn.
  input.lines = {{-1, {}}};
  DrawScatterPlot(input, {}, picture);
  const auto after = shown(picture.Rules);
  EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const LineElement& l) { return l.BorderWidth == 2; }));
}

}  // namespace
}  // namespace hakohige

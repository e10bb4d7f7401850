#include "summary/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "figure_fixture.h"
#include "summary/quartiles.h"

namespace hakohige {
namespace {

// Series 0 loaded and summarised as the summary stage leaves it. (On the
// heap: the record is large, and clang 14 crashes on a local one.)
std::unique_ptr<AnalysisState> summarised(const std::vector<double>& values) {
  auto state = std::make_unique<AnalysisState>();
  test_support::load_series(*state, 0, "A", values);
  SortSeries(*state, 0);
  SummarizeSeries(*state, 0);
  return state;
}

TEST(Statistics, FencesOutliersAndWhiskerEnds) {
  struct Case {
    std::vector<double> values;
    int count;
    double mean, iqr, lower_fence, upper_fence;
    std::vector<double> outliers;
    double whisker_low, whisker_high;
  };
  const Case cases[] = {
      // Q1 2.5 and Q3 7.5: the upper fence is exactly 15, and the fence counts.
      {{1, 2, 3, 4, 5, 6, 7, 8, 15}, 9, 51.0 / 9, 5, -5, 15, {15}, 1, 8},
      {{1, 2, 3, 4, 5, 6, 7, 8, 14.99}, 9, 50.99 / 9, 5, -5, 15, {}, 1, 14.99},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 5, 5, -5, 15, {}, 1, 9},
      // Q1 1.5, Q3 6.5: the lower fence is exactly -6.
      {{8, 7, 6, 5, 4, 3, 2, 1, -6}, 9, 30.0 / 9, 5, -6, 14, {-6}, 1, 8},
      {{30, -30, 1, 2, 3, 4, 5, 6, 7, 8, 20}, 11, 56.0 / 11, 6, -7, 17, {-30, 20, 30}, 1, 8},
      // No spread: the fences fall on the box, and only values off it are outliers.
      {{5, 5, 5, 5}, 4, 5, 0, 5, 5, {}, 5, 5},
      {{5, 5, 5, 5, 5, 9}, 6, 34.0 / 6, 0, 5, 5, {9}, 5, 5},
      {{42}, 1, 42, 0, 42, 42, {}, 42, 42},
      {{}, 0, 0, 0, 0, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    const auto summary = summarised(c.values);
    const AnalysisState& state = *summary;
    EXPECT_EQ(series_count(state, 0), c.count);
    EXPECT_DOUBLE_EQ(series_mean(state, 0), c.mean);
    EXPECT_EQ(interquartile_range(state, 0), c.iqr);
    EXPECT_EQ(semi_interquartile_range(state, 0), c.iqr / 2);
    EXPECT_EQ(lower_fence(state, 0), c.lower_fence);
    EXPECT_EQ(upper_fence(state, 0), c.upper_fence);
    EXPECT_EQ(outliers(state, 0), c.outliers);
    const WhiskerEnds ends = whisker_ends(state, 0);
    EXPECT_EQ(ends.lower, c.whisker_low);
    EXPECT_EQ(ends.upper, c.whisker_high);
  }
}

TEST(Statistics, ColumnTooltip) {
  auto state = summarised({1, 2, 3, 4, 5, 6, 7, 8, 15});
  EXPECT_EQ(column_tooltip(*state, 0),
            "個数：9\n平均値：5.66666666666667\n四分位範囲：5\n四分位偏差：2.5\n外れ値：15");

  state = summarised({30, -30, 1, 2, 3, 4, 5, 6, 7, 8, 20});
  EXPECT_EQ(column_tooltip(*state, 0),
            "個数：11\n平均値：5.09090909090909\n四分位範囲：6\n四分位偏差：3\n外れ値：-30、20、30");

  state = summarised({1, 2, 3, 4});
  EXPECT_EQ(column_tooltip(*state, 0), "個数：4\n平均値：2.5\n四分位範囲：2\n四分位偏差：1\n外れ値：なし");

  state = summarised({});
  EXPECT_EQ(column_tooltip(*state, 0), "個数：0\n平均値：なし\n四分位範囲：なし\n四分位偏差：なし\n外れ値：なし");

  EXPECT_EQ(column_tooltip(*state, 1), "");  // absent
}

TEST(Statistics, ColumnUnderX) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, width;
    int column;
  };
  const Case cases[] = {
      {1800, 14600, 0},      {1799.9, 14600, -1}, {2799.9, 14600, 0}, {2800, 14600, 1},
      {13799.9, 14600, 11},  {13800, 14600, -1},  {-500, 14600, -1},  {7007, 15200, 5},
      {1800, 0, -1},         {1800, -14600, -1},  {nan, 14600, -1},   {1800, nan, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " on " << c.width);
    EXPECT_EQ(column_at(c.x, c.width), c.column);
  }
}

}  // namespace
}  // namespace hakohige

#include "stats/value_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hakohige {
namespace {

// Summaries of series with these smallest and largest values.
Summaries with_ranges(std::initializer_list<std::pair<double, double>> ranges) {
  Summaries summaries;
  int k = 0;
  for (const auto& [lo, hi] : ranges) {
    SeriesSummary summary{k++, {lo, hi}, {}, {}};
    summary.five.minimum.value = lo;
    summary.five.maximum.value = hi;
    summaries.push_back(summary);
  }
  return summaries;
}

TEST(ValueAxis, RoundsTheTopByBand) {
  const std::pair<double, double> cases[] = {
      {100001, 101000}, {1500, 2000}, {1001, 2000}, {1000, 1000}, {2000, 2000}, {100000, 100000},
      {999.5, 1000},    {100, 110},   {57, 60},     {50, 60},     {49.5, 50},   {23.4, 24},
      {0, 1},           {-0.5, 0},    {-49.9, -49}, {-50, -50},
      // The negative bands round up, never below the largest value.
      {-55, -50},       {-999, -990}, {-1000, -1000}, {-1500, -1000}, {-2000, -2000},
  };
  for (const auto& [largest, top] : cases) EXPECT_EQ(round_axis_top(largest), top) << largest;
}

struct StepCase {
  double smallest, largest;
  double top, step;
  int intervals;
  double bottom;
  int step_index;
};

TEST(ValueAxis, ChoosesTheFirstStepWithTenIntervalsOrFewer) {
  const StepCase cases[] = {
      {12, 57, 60, 5, 10, 10, 5},
      {0, 57, 60, 10, 6, 0, 6},
      {0, 100, 110, 20, 6, -10, 7},
      {9.5, 57, 60, 10, 5, 10, 6},          // 5.05 steps of 10 round down
      {-200, -55, -50, 20, 8, -210, 7},     // mended: top above the largest value
      {0, 100000, 100000, 10000, 10, 0, 12},
      {9.5, 60, 70, 10, 6, 10, 6},          // 6.05 steps of 10 round down
      {0, 50.5, 60, 10, 6, 0, 6},
      // Beyond the table: 1-2-5 steps.
      {0, 100001, 101000, 20000, 5, 1000, 13},
      {0, 1e6, 1e6, 100000, 10, 0, 15},
      {-3e7, 4e7, 4e7, 1e7, 7, -3e7, 21},
      // A range below 0.1 still gets one interval.
      {2000, 2000, 2000, 1, 1, 1999, 1},
      {4.95, 4.95, 5, 1, 1, 4, 1},
      {-60, -60, -60, 1, 1, -61, 1},
      {-58, -55, -50, 1, 8, -58, 1},
  };
  for (const auto& c : cases) {
    const AxisChoice axis = ScaleValueAxis(with_ranges({{c.smallest, c.largest}}));
    SCOPED_TRACE(testing::Message() << c.smallest << ".." << c.largest);
    EXPECT_EQ(axis.AxisTop, c.top);
    EXPECT_EQ(axis.AxisStep, c.step);
    EXPECT_EQ(axis.IntervalCount, c.intervals);
    EXPECT_EQ(axis.AxisBottom, c.bottom);
    EXPECT_EQ(axis.StepIndex, c.step_index);
    EXPECT_LE(c.largest, axis.AxisTop);
  }
}

// A series that was absent at ② has no summary (the form leaves out those
// the data on show lacks: FormTest), and one without values none the axis takes.
TEST(ValueAxis, UsesOnlySummariesWithValues) {
  Summaries summaries = with_ranges({{12, 40}, {20, 57}, {-1, 3000}});
  summaries[2].sorted.clear();  // present, but without values
  const AxisChoice axis = ScaleValueAxis(summaries);
  EXPECT_EQ(axis.AxisTop, 60);
  EXPECT_EQ(axis.AxisBottom, 10);
  EXPECT_EQ(axis.AxisStep, 5);
  EXPECT_EQ(axis.IntervalCount, 10);
  const AxisChoice again = ScaleValueAxis(summaries);
  EXPECT_EQ(again.IntervalCount, axis.IntervalCount);
  EXPECT_EQ(again.AxisTop, 60);
}

TEST(ValueAxis, NoSeriesGivesZeroToTen) {
  const AxisChoice axis = ScaleValueAxis(with_ranges({}));
  EXPECT_EQ(axis.AxisTop, 10);
  EXPECT_EQ(axis.AxisBottom, 0);
  EXPECT_EQ(axis.AxisStep, 1);
  EXPECT_EQ(axis.IntervalCount, 10);
}

TEST(ValueAxis, AlwaysAUsableAxis) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  const double extremes[] = {-kLargest, -1.7e308, -1e308, -1e300, -123456.789, -0.001, 0, 5e-324, 0.04,
                             7777.7,    1e15,     1e300,  1e308,  1.5e308,     1.7e308, kLargest};
  for (double lo : extremes) {
    for (double hi : extremes) {
      if (hi < lo) continue;
      const AxisChoice axis = ScaleValueAxis(with_ranges({{lo, hi}}));
      SCOPED_TRACE(testing::Message() << lo << ".." << hi);
      EXPECT_GE(axis.IntervalCount, 1);
      EXPECT_LE(axis.IntervalCount, 10);
      EXPECT_GT(axis.AxisTop, axis.AxisBottom);
      EXPECT_LE(hi, axis.AxisTop);
      EXPECT_TRUE(std::isfinite(axis.AxisStep));
      EXPECT_TRUE(std::isfinite(axis.AxisTop - axis.AxisBottom));
      // Every tick the figure labels is a number that can be printed.
      for (int i = 0; i <= axis.IntervalCount; ++i) EXPECT_TRUE(std::isfinite(axis.AxisTop - i * axis.AxisStep)) << i;
      // Where the spread is a double, the smallest value is on the axis, or
      // below it by less than a tenth of a step (the interval count's
      // rounding): 0 and 1.7E308 took an axis from 1E307.
      if (hi / 2 - lo / 2 < kLargest / 2) {
        EXPECT_TRUE(lo >= axis.AxisBottom || axis.AxisBottom - lo < axis.AxisStep / 10) << axis.AxisBottom;
      }
    }
  }
}

}  // namespace
}  // namespace hakohige

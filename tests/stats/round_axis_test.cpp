#include "stats/round_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "summarised.h"

namespace hakohige {
namespace {

struct AxisCase {
  const char* data;
  double minimum, maximum;
  double bottom, top, step;
  int intervals;
};

// Worked by hand from the rule: the smallest step of 1, 2 or 5 × 10^k
// whose multiples around the values take 10 intervals or fewer.
TEST(RoundAxis, RoundTicksAroundTheData) {
  const AxisCase cases[] = {
      {"10-point quiz", 0, 10, 0, 10, 1, 10},
      {"100-point test", 0, 100, 0, 100, 10, 10},
      {"scores 24 to 98", 24, 98, 20, 100, 10, 8},
      {"up to 12.75", 1.5, 12.75, 0, 14, 2, 7},
      {"batting averages", 0.215, 0.342, 0.2, 0.36, 0.02, 8},
      {"temperatures below 0", -3.5, 8.2, -4, 10, 2, 7},
      {"50 m times", 6.8, 9.9, 6.5, 10, 0.5, 7},
      {"populations", 1200, 38400, 0, 40000, 5000, 8},
      {"on a tick at both ends", 0.3, 0.7, 0.3, 0.7, 0.05, 8},
      {"all equal", 5, 5, 3, 7, 1, 4},
      {"all zero", 0, 0, 0, 4, 1, 4},
      {"all equal and negative", -40, -40, -60, -20, 10, 4},
  };
  for (const AxisCase& c : cases) {
    const RoundAxis axis = round_axis(c.minimum, c.maximum);
    EXPECT_EQ(axis.bottom(), c.bottom) << c.data;
    EXPECT_EQ(axis.top(), c.top) << c.data;
    EXPECT_EQ(axis.step(), c.step) << c.data;
    EXPECT_EQ(axis.intervals, c.intervals) << c.data;
  }
}

// Whatever the data, every value lies on the axis, the ticks are the
// doubles of their decimals, and there are 4 to 10 intervals.
TEST(RoundAxis, CoversEveryRangeWithFourToTenIntervals) {
  const double values[] = {-1e6, -123.456, -7, -0.05, 0, 0.001, 0.3, 1, 2.5, 9.99, 10, 47, 99.5, 100, 1e5, 3.2e9};
  for (double lo : values) {
    for (double hi : values) {
      if (hi <= lo) continue;
      const RoundAxis axis = round_axis(lo, hi);
      EXPECT_LE(axis.bottom(), lo) << lo << ' ' << hi;
      EXPECT_GE(axis.top(), hi) << lo << ' ' << hi;
      EXPECT_GE(axis.intervals, 4) << lo << ' ' << hi;
      EXPECT_LE(axis.intervals, 10) << lo << ' ' << hi;
      EXPECT_TRUE(axis.mantissa == 1 || axis.mantissa == 2 || axis.mantissa == 5);
      for (int i = 0; i <= axis.intervals; ++i) {
        // (first + i) × mantissa × 10^exponent, written and read back.
        const std::string decimal = std::to_string((axis.first + i) * axis.mantissa) + "e" + std::to_string(axis.exponent);
        EXPECT_EQ(axis.tick(i), std::stod(decimal)) << decimal;
      }
    }
  }
}

TEST(RoundAxis, StaysFiniteAtTheEndsOfTheDoubles) {
  const double largest = std::numeric_limits<double>::max();
  const std::pair<double, double> cases[] = {{0, 1.7e308}, {-largest, largest}, {1e300, 1e300}, {5e-324, 1e-323}};
  for (const auto& [lo, hi] : cases) {
    const RoundAxis axis = round_axis(lo, hi);
    EXPECT_TRUE(std::isfinite(axis.bottom()) && std::isfinite(axis.top())) << lo << ' ' << hi;
    EXPECT_LT(axis.bottom(), axis.top()) << lo << ' ' << hi;
  }
}

// The data sets a class meets, through the summaries: no step finer than
// the places the values are written with, so whole scores never get
// half-point ticks; where that leaves fewer than four intervals, the axis
// goes on below (not below 0) and above in turn.
TEST(RoundAxis, NoStepFinerThanTheValuesAreWritten) {
  const AxisCase cases[] = {
      {"scores 60 to 64", 60, 64, 60, 64, 1, 4},
      {"scores 3 to 5", 3, 5, 2, 6, 1, 4},
      {"scores 0 to 2", 0, 2, 0, 4, 1, 4},
      {"scores -1 to 0", -1, 0, -3, 1, 1, 4},
      {"times of one place 7.2 to 7.4", 7.2, 7.4, 7.1, 7.5, 0.1, 4},
      {"scores 0 to 10", 0, 10, 0, 10, 1, 10},
  };
  for (const AxisCase& c : cases) {
    const RoundAxis axis = round_axis_of(test_support::summarised({c.minimum, c.maximum}).summaries);
    EXPECT_EQ(axis.bottom(), c.bottom) << c.data;
    EXPECT_EQ(axis.top(), c.top) << c.data;
    EXPECT_EQ(axis.step(), c.step) << c.data;
    EXPECT_EQ(axis.intervals, c.intervals) << c.data;
  }
  EXPECT_EQ(round_axis_of({}).top(), 10);
}

// A bar chart's scale: a round step, at most that many intervals up to the
// largest and not past it; whole steps for counts.
TEST(RoundAxis, ScaleTicksUpToTheLargest) {
  struct Case {
    double largest;
    bool whole;
    double step;
    int intervals;
  };
  const Case cases[] = {
      {1, true, 1, 1},     {2, true, 1, 2},    {3, true, 1, 3},      {4, true, 2, 2},      {7, true, 2, 3},
      {64, true, 20, 3},   {10, true, 5, 2},   {0.3, false, 0.1, 3}, {0.35, false, 0.1, 3}, {1, false, 0.5, 2},
      {0.07, false, 0.02, 3}, {0, true, 1, 1},
  };
  for (const Case& c : cases) {
    const RoundAxis scale = scale_ticks(c.largest, 3, c.whole);
    EXPECT_EQ(scale.bottom(), 0) << c.largest;
    EXPECT_EQ(scale.step(), c.step) << c.largest;
    EXPECT_EQ(scale.intervals, c.intervals) << c.largest;
  }
}

}  // namespace
}  // namespace hakohige

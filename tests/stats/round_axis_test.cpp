#include "stats/round_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace hakohige

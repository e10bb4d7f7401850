#include "stats/dispersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "summarised.h"

namespace hakohige {
namespace {

TEST(Dispersion, TextbookDataSets) {
  struct Case {
    std::vector<double> values;
    double mean, variance, standard_deviation;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, 3, 2, std::sqrt(2.0)},
      // Deviations -3, -1, 0, 1, 3: squares 9 + 1 + 0 + 1 + 9 = 20, over 5.
      {{3, 5, 6, 7, 9}, 6, 4, 2},
      {{60, 70, 80, 90, 100}, 80, 200, 10 * std::sqrt(2.0)},
      // The count divides, not one less: 14/9, not 7/3.
      {{1, 2, 4}, 7.0 / 3, 14.0 / 9, std::sqrt(14.0) / 3},
      {{5, 5, 5}, 5, 0, 0},
      {{42}, 42, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    const Dispersion d = dispersion_of(c.values);
    EXPECT_DOUBLE_EQ(d.mean, c.mean);
    EXPECT_DOUBLE_EQ(d.variance, c.variance);
    EXPECT_DOUBLE_EQ(d.standard_deviation, c.standard_deviation);
  }
  const Dispersion none = dispersion_of({});
  EXPECT_EQ(none.mean, 0);
  EXPECT_EQ(none.variance, 0);
}

// The mean of the squares minus the square of the mean loses every digit
// here; two passes keep them all.
TEST(Dispersion, FarFromZeroKeepsEveryDigit) {
  for (const double offset : {1e9, 1e13}) {
    SCOPED_TRACE(offset);
    const std::vector<double> values = {offset + 4, offset + 7, offset + 13, offset + 16};
    const Dispersion d = dispersion_of(values);
    EXPECT_EQ(d.mean, offset + 10);
    EXPECT_EQ(d.variance, 22.5);
    EXPECT_EQ(d.standard_deviation, std::sqrt(22.5));
  }
  // A mean that cannot be stored exactly is corrected by the deviations' sum.
  // Deviations -2/3, 1/3, 1/3 from the mean 1E9 + 5/3.
  const std::vector<double> thirds = {1e9 + 1, 1e9 + 2, 1e9 + 2};
  EXPECT_DOUBLE_EQ(dispersion_of(thirds).variance, 2.0 / 9);
}

TEST(Dispersion, ValuesNearTheLimitOfTheDoubles) {
  const double big = std::numeric_limits<double>::max() / 2;
  const Dispersion same = dispersion_of(std::vector<double>{big, big, big});
  EXPECT_DOUBLE_EQ(same.mean, big);  // their sum overflows
  EXPECT_EQ(same.variance, 0);
  const Dispersion wide = dispersion_of(std::vector<double>{1e300, -1e300});
  EXPECT_EQ(wide.mean, 0);
  EXPECT_TRUE(std::isinf(wide.variance));
  EXPECT_DOUBLE_EQ(wide.standard_deviation, 1e300);
}

TEST(Dispersion, OfASeriesAfterTheSummary) {
  const auto state = test_support::summarised({5, 1, 4, 2, 3});
  const Dispersion d = series_dispersion(*state, 0);
  EXPECT_EQ(d.mean, 3);
  EXPECT_EQ(d.variance, 2);
  EXPECT_EQ(series_dispersion(*state, 1).variance, 0);  // no summary
}

}  // namespace
}  // namespace hakohige

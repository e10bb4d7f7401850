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
    EXPECT_DOUBLE_EQ(d.mean.value, c.mean);
    EXPECT_DOUBLE_EQ(d.variance.value, c.variance);
    EXPECT_DOUBLE_EQ(d.standard_deviation.value, c.standard_deviation);
  }
  const Dispersion none = dispersion_of({});
  EXPECT_EQ(none.mean.value, 0);
  EXPECT_EQ(none.variance.value, 0);
}

// The decimals as written give exact fractions, each shown as the double
// nearest it: a finite decimal as that decimal, a third as the nearest
// double of a third. In doubles 7.6, 7.8, 7.9, 9.3 give 0.4525000000000005.
TEST(Dispersion, ExactOnTheDecimalsWritten) {
  struct Case {
    std::vector<double> values;
    double mean, variance;
  };
  const Case cases[] = {
      {{7.6, 7.8, 7.9, 9.3}, 8.15, 0.4525},
      {{9.3, 8.7, 9.1, 8.9, 9.0, 8.8, 9.2, 8.6}, 8.95, 0.0525},
      {{0.1, 0.2, 0.4}, 0.23333333333333334, 0.015555555555555555},  // 7/30 and 7/450
      {{1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7}, 4.4, 4.84},
      {{-0.35, 0.35}, 0, 0.1225},
      {{123456789.123, 0.000001}, 61728394.5615005, 3810394695140161},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    const Dispersion d = dispersion_of(c.values);
    EXPECT_EQ(d.mean.value, c.mean);
    EXPECT_EQ(d.variance.value, c.variance);
    EXPECT_TRUE(d.mean.exact && d.variance.exact);
    EXPECT_EQ(d.standard_deviation.value, std::sqrt(c.variance));
  }
  // Values that no scale holds together take the doubles.
  const Dispersion apart = dispersion_of(std::vector<double>{1e-300, 1e300});
  EXPECT_FALSE(apart.mean.exact);
  EXPECT_EQ(apart.mean.value, 5e299);
}

// The mean of the squares minus the square of the mean loses every digit
// here; two passes keep them all.
TEST(Dispersion, FarFromZeroKeepsEveryDigit) {
  for (const double offset : {1e9, 1e13}) {
    SCOPED_TRACE(offset);
    const std::vector<double> values = {offset + 4, offset + 7, offset + 13, offset + 16};
    const Dispersion d = dispersion_of(values);
    EXPECT_EQ(d.mean.value, offset + 10);
    EXPECT_EQ(d.variance.value, 22.5);
    EXPECT_EQ(d.standard_deviation.value, std::sqrt(22.5));
  }
  // A mean that cannot be stored exactly is corrected by the deviations' sum.
  // Deviations -2/3, 1/3, 1/3 from the mean 1E9 + 5/3.
  const std::vector<double> thirds = {1e9 + 1, 1e9 + 2, 1e9 + 2};
  EXPECT_DOUBLE_EQ(dispersion_of(thirds).variance.value, 2.0 / 9);
}

TEST(Dispersion, ValuesNearTheLimitOfTheDoubles) {
  const double big = std::numeric_limits<double>::max() / 2;
  const Dispersion same = dispersion_of(std::vector<double>{big, big, big});
  EXPECT_DOUBLE_EQ(same.mean.value, big);  // their sum overflows
  EXPECT_EQ(same.variance.value, 0);
  const Dispersion wide = dispersion_of(std::vector<double>{1e300, -1e300});
  EXPECT_EQ(wide.mean.value, 0);
  EXPECT_TRUE(std::isinf(wide.variance.value));
  EXPECT_DOUBLE_EQ(wide.standard_deviation.value, 1e300);
}

TEST(Dispersion, OfASeriesAfterTheSummary) {
  const test_support::Summarised s = test_support::summarised({5, 1, 4, 2, 3});
  const Dispersion d = dispersion_of(s.summaries.at(0).sorted);
  EXPECT_EQ(d.mean.value, 3);
  EXPECT_EQ(d.variance.value, 2);
  EXPECT_EQ(dispersion_of(test_support::summarised(std::vector<double>{}).summaries.at(0).sorted).variance.value, 0);  // no values
}

}  // namespace
}  // namespace hakohige

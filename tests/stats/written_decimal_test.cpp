#include "stats/written_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hakohige {
namespace {

TEST(WrittenDecimal, DifferencesAreThoseOfTheDecimalsWritten) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double a, b, difference;
  };
  const Case cases[] = {
      {9.3, 8.7, 0.6},          // 0.6000000000000005 in doubles
      {0.3, 0.1, 0.2},          // 0.19999999999999998
      {8.4, 7.8, 0.6},
      {100, 0.001, 99.999},
      {1.5, -2.25, 3.75},
      {1e-7, 3e-8, 7e-8},
      {-0.5, -0.5, 0},
      {123456789.123, 0.000001, 123456789.122999},
      {1e20, 1, 1e20 - 1},      // past the integers kept: as in doubles
      {1e300, 1e-300, 1e300},
      {kInf, 1, kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " - " << c.b);
    EXPECT_EQ(decimal_difference(c.a, c.b), c.difference);
  }
  EXPECT_TRUE(std::isnan(decimal_difference(std::nan(""), 1)));
}

TEST(WrittenDecimal, ValuesShareOneScale) {
  const std::optional<CommonDecimals> d = common_decimals({9.3, -8.75, 12, 1e3});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->decimals, 2);
  EXPECT_EQ(d->scaled, (std::vector<std::int64_t>{930, -875, 1200, 100000}));
  EXPECT_EQ(decimal_quotient(5 * 930 - 3 * -875, 2, 2), 36.375);  // (5 × 9.3 − 3 × −8.75) / 2
  // Too many digits for one scale, or not a number: none.
  EXPECT_FALSE(common_decimals({1e17, 0.5}));
  EXPECT_FALSE(common_decimals({1e-30}));
  EXPECT_FALSE(common_decimals({std::numeric_limits<double>::infinity()}));
}

}  // namespace
}  // namespace hakohige

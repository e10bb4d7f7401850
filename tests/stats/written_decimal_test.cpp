#include "stats/written_decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace hakohige {
namespace {

TEST(WrittenDecimal, TheShortestWritingOfTheDouble) {
  struct Case {
    double value;
    std::int64_t digits;
    int decimals;
  };
  const Case cases[] = {
      {9.3, 93, 1},
      {-0.5, -5, 1},
      {0, 0, 0},
      {123456789.123, 123456789123, 3},
      {0.1 + 0.2, 30000000000000004, 17},
      {1e20, 1, -20},
      {5e-324, 5, 324},
      {std::numeric_limits<double>::max(), 17976931348623157, -292},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<WrittenDecimal> w = written_decimal(c.value);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->digits, c.digits);
    EXPECT_EQ(w->decimals, c.decimals);
  }
  EXPECT_FALSE(written_decimal(std::numeric_limits<double>::infinity()));
}

TEST(WrittenDecimal, ValuesShareOneScale) {
  const std::optional<CommonDecimals> d = common_decimals(std::vector<double>{9.3, -8.75, 12, 1e3});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->decimals, 2);
  EXPECT_EQ(d->scaled, (std::vector<ExactInteger>{930, -875, 1200, 100000}));
  // Up to 38 digits on the scale: more, or anything not finite, has none.
  EXPECT_TRUE(common_decimals(std::vector<double>{9.9e36, 0.1}));
  EXPECT_TRUE(common_decimals(std::vector<double>{1e-38, -0.5}));
  EXPECT_FALSE(common_decimals(std::vector<double>{1e-38, -5}));
  EXPECT_FALSE(common_decimals(std::vector<double>{1e37, 0.1}));
  EXPECT_FALSE(common_decimals(std::vector<double>{1e-39}));
  EXPECT_FALSE(common_decimals(std::vector<double>{1e300, 1e-300}));
  EXPECT_FALSE(common_decimals(std::vector<double>{std::numeric_limits<double>::infinity()}));
}

}  // namespace
}  // namespace hakohige

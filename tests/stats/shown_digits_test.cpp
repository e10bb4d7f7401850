#include "stats/shown_digits.h"

#include <gtest/gtest.h>

#include <limits>

namespace hakohige {
namespace {

Computed fraction(std::int64_t numerator, std::int64_t denominator) {
  return computed({numerator, denominator});
}

Computed value(double v) { return {v, std::nullopt}; }

// 四捨五入 on the exact value, the digits asked for all written.
TEST(ShownDigits, RoundsHalfUpOnTheExactValue) {
  const struct {
    Computed number;
    int decimals;
    const char* text;
    bool exact;
  } cases[] = {
      // The double of 2.675 lies below it (2.67499999999999982236431605997495353221893310546875).
      {value(2.675), 2, "2.68", false},
      {fraction(2675, 1000), 2, "2.68", false},
      {value(0.5), 2, "0.50", true},
      {value(7), 1, "7.0", true},
      {value(7.25), 1, "7.3", false},
      {value(0.00005), 4, "0.0001", false},
      {value(0.000049999), 4, "0.0000", false},
      {fraction(1, 3), 4, "0.3333", false},
      {fraction(2, 3), 4, "0.6667", false},
      {fraction(-1, 8), 2, "-0.13", false},  // by the magnitude: -0.125 rounds away from zero
      {value(-2.45), 1, "-2.5", false},
      {value(-2.5), 0, "-3", false},
      {value(-0.04), 1, "0.0", false},  // no sign on a rounded zero
      {value(0), 3, "0.000", true},
      {value(123456789.125), 2, "123456789.13", false},
      // Just below a half at the fifth decimal, though its nearest double is
      // that of 0.12345: the fraction decides.
      {computed({ExactInteger(12344999999999999) * 1000 + 999, ExactInteger::power_of_ten(20)}), 4, "0.1234", false},
      {value(0.12345), 4, "0.1235", false},
      {value(1e15), 2, "1E+15", true},
      {value(std::numeric_limits<double>::infinity()), 2, "∞", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.number.value << " to " << c.decimals);
    const RoundedNumber r = round_half_up(c.number, c.decimals);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.exact, c.exact);
  }
}

TEST(ShownDigits, AsComputedTakesThePlacesOwnForm) {
  const auto own = [](double) { return std::string("own"); };
  EXPECT_EQ(shown_number(value(2.5), {}, own), "own");
  EXPECT_EQ(shown_number(value(2.5), {3}, own), "2.500");
  EXPECT_STREQ(caption_of({0}), "計算したまま");
  EXPECT_STREQ(caption_of({4}), "小数第４位まで（四捨五入）");
}

}  // namespace
}  // namespace hakohige

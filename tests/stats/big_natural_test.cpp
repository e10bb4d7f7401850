#include "stats/big_natural.h"

#include <gtest/gtest.h>

#include <string>

namespace hakohige {
namespace {

BigNatural from_digits(const std::string& digits) {
  BigNatural value;
  for (const char c : digits) {
    value *= 10;
    value += BigNatural(static_cast<std::uint32_t>(c - '0'));
  }
  return value;
}

// Quotients as Python's float(Fraction(a, b)) rounds them: to the nearest
// double, a tie to the even one.
TEST(BigNatural, QuotientToTheNearestDouble) {
  struct Case {
    std::string numerator;
    std::string denominator;
    double quotient;
  };
  const Case cases[] = {
      {"9007199254740993", "1", 9007199254740992.0},  // 2^53 + 1: a tie, to the even 2^53
      {"9007199254740995", "1", 9007199254740996.0},  // 2^53 + 3: a tie, up to the even one
      {"1", "3", 0.3333333333333333},
      {"2", "3", 0.6666666666666666},
      {"10000000000000000000000000000000000000001", "717897987691852588770249", 1.3929555690985384e+16},
      {"1", "1" + std::string(300, '0'), 1e-300},
      {"0", "7", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numerator + " / " + c.denominator.substr(0, 20));
    EXPECT_EQ(nearest_double(from_digits(c.numerator), from_digits(c.denominator)), c.quotient);
  }
  BigNatural exact = from_digits("123456789012345678901234567890");
  exact *= 7;
  exact.divide_exactly(7);
  EXPECT_EQ(nearest_double(exact, from_digits("123456789012345678901234567890")), 1.0);
}

}  // namespace
}  // namespace hakohige

#include "core/double_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "double_cases.h"

namespace hakohige {
namespace {

using test_support::bits_text;

std::string reading(std::string_view text) {
  const DoubleReading read = read_decimal(text);
  if (read.out_of_range) return read.value ? "range with a value" : "range";
  return read.value ? "ok " + bits_text(*read.value) : "invalid";
}

// Both editions write and read as the desktop's C++ library does: the same
// texts for the same doubles, the same doubles for the same texts.
TEST(DoubleText, WritesAsTheDesktopLibrary) {
  for (const double value : test_support::double_cases()) {
    ASSERT_EQ(shortest(value), test_support::desktop_shortest(value)) << bits_text(value);
    ASSERT_EQ(shortest_scientific(value), test_support::desktop_shortest_scientific(value)) << bits_text(value);
    for (const int precision : {0, 1, 14, 16, 20}) {
      ASSERT_EQ(scientific(value, precision), test_support::desktop_scientific(value, precision))
          << bits_text(value) << " " << precision;
    }
  }
}

TEST(DoubleText, ReadsAsTheDesktopLibrary) {
  for (const std::string& text : test_support::decimal_cases()) {
    ASSERT_EQ(reading(text), test_support::desktop_reading(text)) << text;
  }
}

TEST(DoubleText, WritesTheFewestDigits) {
  const double max = std::numeric_limits<double>::max();
  const struct {
    double value;
    const char* plain;
    const char* scientific;
  } cases[] = {
      {0.0, "0", "0e+00"},
      {-0.0, "-0", "-0e+00"},
      {63.5, "63.5", "6.35e+01"},
      {0.1 + 0.2, "0.30000000000000004", "3.0000000000000004e-01"},
      {1e6, "1e+06", "1e+06"},
      {1234567, "1234567", "1.234567e+06"},
      {0.001, "0.001", "1e-03"},
      {0.0001, "1e-04", "1e-04"},
      {123456789012345680000.0, "123456789012345683968", "1.2345678901234568e+20"},
      {1e23, "1e+23", "1e+23"},
      {5e-324, "5e-324", "5e-324"},
      {max, "1.7976931348623157e+308", "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "inf", "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortest(c.value), c.plain);
    EXPECT_EQ(shortest_scientific(c.value), c.scientific);
  }
  EXPECT_EQ(scientific(0.1, 14), "1.00000000000000e-01");
  EXPECT_EQ(scientific(2.5, 0), "2e+00");  // exactly halfway: to even
  EXPECT_EQ(scientific(5e-324, 14), "4.94065645841247e-324");
}

// Against the digits of the desktop library's shortest writing, on the
// cases and on the doubles either side of each: a 15-digit decimal's
// neighbours have 16 or 17 digits.
TEST(DoubleText, TellsWhetherFifteenDigitsReadBack) {
  const auto digit_count = [](double value) {
    const std::string text = test_support::desktop_shortest_scientific(value);
    return std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(text.find('e'), text.size())),
                         [](char c) { return c >= '0' && c <= '9'; });
  };
  const double infinity = std::numeric_limits<double>::infinity();
  int fitting = 0;
  for (const double value : test_support::double_cases()) {
    for (const double near : {value, std::nextafter(value, infinity), std::nextafter(value, -infinity)}) {
      if (!std::isfinite(near)) continue;
      ASSERT_EQ(fits_fifteen_digits(near), digit_count(near) <= 15) << bits_text(near);
      fitting += fits_fifteen_digits(near);
    }
  }
  EXPECT_GT(fitting, 3000);  // the sheet-like decimals among the cases
  EXPECT_TRUE(fits_fifteen_digits(0.123456789012345));
  EXPECT_TRUE(fits_fifteen_digits(9.199999999999999));  // 9.2 as written with 16 digits
  EXPECT_FALSE(fits_fifteen_digits(1.0 / 3));
  EXPECT_FALSE(fits_fifteen_digits(0.1 + 0.2));
  EXPECT_FALSE(fits_fifteen_digits(infinity));
  EXPECT_FALSE(fits_fifteen_digits(std::numeric_limits<double>::quiet_NaN()));
}

TEST(DoubleText, ReadsOnlyADecimalAsAWhole) {
  for (const char* text : {"", "-", ".", "+1", " 1", "1 ", "1e", "1e+", ".e1", "1.5.3", "1,5", "0x10", "inf", "-nan",
                           "１"}) {
    EXPECT_EQ(reading(text), "invalid") << text;
  }
  // Beyond the range either way; a zero stays a zero at any exponent.
  for (const char* text : {"1e400", "-1e400", "1e-400", "2e-324", "1.7976931348623159e308"}) {
    EXPECT_EQ(reading(text), "range") << text;
  }
  EXPECT_EQ(read_double("0e999999"), 0.0);
  EXPECT_EQ(read_double("3e-324"), 5e-324);
  EXPECT_EQ(read_double(".5"), 0.5);
  EXPECT_EQ(read_double("5."), 5.0);
  EXPECT_EQ(read_double("1E+5"), 1e5);
  EXPECT_TRUE(std::signbit(*read_double("-0")));
  EXPECT_EQ(read_double("0.1"), 0.1);
  EXPECT_EQ(read_double("1e400"), std::nullopt);
}

}  // namespace
}  // namespace hakohige

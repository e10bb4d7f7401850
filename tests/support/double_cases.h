#pragma once

// Doubles and decimals for the tests of core/double_text, and what the
// desktop's C++ library makes of them: the desktop's test holds
// double_text to these, and the browser engine's test to the same results
// written into a case table (tests/cases/make_double_texts.cpp).

#include <string>
#include <string_view>
#include <vector>

namespace hakohige::test_support {

// The edges (zeros, subnormals, the largest double, 2^53, the powers of ten
// around 10^22, 0.1 + 0.2), then a seeded mix of every bit pattern, numbers
// as a sheet holds them, and 15- and 17-digit values at every exponent.
std::vector<double> double_cases();

// Texts to read: the edges of the range, of rounding and of the grammar
// (with ones that are no decimal), long digit strings, then a seeded mix of
// decimals with a point anywhere and now and then an exponent.
std::vector<std::string> decimal_cases();

// The desktop library's std::to_chars of value: shortest, shortest
// scientific, or scientific with a precision.
std::string desktop_shortest(double value);
std::string desktop_shortest_scientific(double value);
std::string desktop_scientific(double value, int precision);

// The desktop library's std::from_chars of the whole text, as read_decimal
// answers it: "ok" and the double's bits in hex, "range" or "invalid".
// inf and nan, which from_chars reads, are no decimal.
std::string desktop_reading(std::string_view text);

// The bits of a double in 16 hex digits, and back.
std::string bits_text(double value);
double from_bits_text(std::string_view text);

}  // namespace hakohige::test_support

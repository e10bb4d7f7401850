#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hakohige {

// Doubles to and from decimal text, in the C locale whatever the process's,
// and the same in both editions: the browser's C++ library has neither
// conversion for doubles, so both go through the same libraries here.

// A decimal as C writes one, and nothing around it: an optional '-', digits
// with an optional point (a digit on one side of it at least), an optional
// exponent (e or E, an optional sign, digits). No blanks, no '+' in front,
// no hexadecimal, no "inf" or "nan".
struct DoubleReading {
  std::optional<double> value;  // the nearest double; nullopt when not a decimal or out of range
  // A decimal beyond a double's range, or one that is not 0 but rounds to 0.
  bool out_of_range = false;
};
DoubleReading read_decimal(std::string_view text);

// The nearest double of a decimal as above; nullopt for any other text, and
// for a decimal out of a double's range.
std::optional<double> read_double(std::string_view text);

// The fewest significant digits that read back as value, in scientific form
// with at least two digits of exponent: "5e-324", "-2.5e+00",
// "1.7976931348623157e+308", "-0e+00"; "inf", "-inf", "nan" otherwise.
std::string shortest_scientific(double value);

// Whether those fewest digits are at most 15 (false for inf and nan): for
// most values found without writing them.
bool fits_fifteen_digits(double value);

// The same digits in fixed or scientific form, whichever is shorter, fixed
// on a tie; a whole number in fixed form exactly, past 2^53 too: "63.5",
// "1e+06", "1234567", "1e-05", "123456789012345683968".
std::string shortest(double value);

// value rounded to `precision` digits after the point, in scientific form:
// scientific(0.1, 14) is "1.00000000000000e-01".
std::string scientific(double value, int precision);

}  // namespace hakohige

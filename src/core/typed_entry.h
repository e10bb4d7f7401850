#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hakohige {

// What a user types into an entry (a class width, a series number, a
// number of decimals) is read by one rule, the same in the window, on the
// page and on the command line: it is the number that a cell holding the
// text gives (leading_number(): full-width digits, signs, point and spaces
// read as their ASCII forms, blanks anywhere skipped, a sign of plus or
// minus allowed), where the text is that number and nothing else. A comma
// is never part of a number, as in a cell (「1,500」 there reads as 1): on
// the command line it is what parts a width from a start.

// Whether nothing but blanks was typed: the entry asks for its default.
bool typed_nothing(std::string_view typed);

// The number typed; none where the text is no number, or one past the
// doubles' range.
std::optional<double> typed_number(std::string_view typed);

// A whole number typed, from lowest to highest.
std::optional<int> typed_whole_number(std::string_view typed, int lowest, int highest);

// A number that is not negative typed as a decimal (0.5, ０．２５) or as a
// fraction of whole numbers (1/2, １／６): numerator / denominator as
// written, not reduced, the denominator a power of ten for a decimal. None
// for any other text, a denominator of 0, or parts of more than 18 digits.
struct TypedRatio {
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
};
std::optional<TypedRatio> typed_ratio(std::string_view typed);

// A whole number from 0 to 2^64 - 1, in digits only (blanks and full-width
// digits allowed): a seed.
std::optional<std::uint64_t> typed_seed(std::string_view typed);

}  // namespace hakohige

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/exact_integer.h"

namespace hakohige {

// Values as the decimals they were written as. Every value came through a
// writing of at most 17 significant digits (a sheet stores 15), and the
// shortest text that reads back as its double is that writing: 9.3, not
// 9.300000000000000711. Brought to one scale, they are whole numbers, and
// the statistics take their sums, differences and quotients there exactly:
// in doubles 9.3 - 8.7 is 0.6000000000000005, on the decimals it is 0.6.

// digits × 10^-decimals; decimals is negative for 1E20 (1 × 10^20).
struct WrittenDecimal {
  std::int64_t digits = 0;
  int decimals = 0;
};

// None for a value that is not finite.
std::optional<WrittenDecimal> written_decimal(double value);

// The exact path keeps each value below 10^kMaxScaledDigits on a scale of
// at most that many decimals: 10^76 and 500 × (10^38)^2 × 500 still fit an
// ExactInteger with room for the division. Wider data (1E-300 with 1E300)
// take the doubles instead.
inline constexpr int kMaxScaledDigits = 38;

// The written value on the scale 10^decimals: none where it has more
// decimals than that or takes kMaxScaledDigits digits or more there.
std::optional<ExactInteger> on_scale(const WrittenDecimal& value, int decimals);

// Value i is scaled[i] / 10^decimals, exactly, on the fewest decimals that
// hold them all (0 at least).
struct CommonDecimals {
  std::vector<ExactInteger> scaled;
  int decimals = 0;

  ExactInteger unit() const { return ExactInteger::power_of_ten(decimals); }  // 10^decimals
};

// None where a value is not finite or the values do not fit one scale.
std::optional<CommonDecimals> common_decimals(std::span<const double> values);

// A number the statistics give: the double nearest its exact value, and
// that value where they computed a new one exactly (a mean, a difference,
// a variance). None for a value of the data itself, whose double reads as
// it was written, and where the data took the doubles.
struct Computed {
  double value = 0;
  std::optional<Fraction> exact;
};

// The nearest double of an exact result.
inline Computed computed(const Fraction& exact) { return {nearest_double(exact), exact}; }

}  // namespace hakohige

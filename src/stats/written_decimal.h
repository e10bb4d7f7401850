#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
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

// Below this on their scale, values square within 64 bits.
inline constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 31;

// Value i is scaled[i] / 10^decimals, exactly, on the fewest decimals that
// hold them all (0 at least).
struct CommonDecimals {
  std::vector<ExactInteger> scaled;
  int decimals = 0;
  // The same in 64 bits where every one is below 2^31 (most sheets), so
  // that their squares and sums need no wide arithmetic.
  std::optional<std::vector<std::int64_t>> narrow;

  const ExactInteger& unit() const { return ExactInteger::power_of_ten(decimals); }  // 10^decimals
};

// None where a value is not finite or the values do not fit one scale.
std::optional<CommonDecimals> common_decimals(std::span<const double> values);

// The same for a few values (two means of two, the quartiles' four), kept
// in place rather than in vectors.
template <std::size_t N>
struct FewDecimals {
  std::array<ExactInteger, N> scaled;
  int decimals = 0;

  const ExactInteger& unit() const { return ExactInteger::power_of_ten(decimals); }
};

template <std::size_t N>
std::optional<FewDecimals<N>> few_decimals(const std::array<double, N>& values) {
  std::array<WrittenDecimal, N> written;
  int decimals = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<WrittenDecimal> w = written_decimal(values[i]);
    if (!w) return std::nullopt;
    written[i] = *w;
    decimals = std::max(decimals, w->decimals);
  }
  if (decimals > kMaxScaledDigits) return std::nullopt;
  FewDecimals<N> few{{}, decimals};
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<ExactInteger> scaled = on_scale(written[i], decimals);
    if (!scaled) return std::nullopt;
    few.scaled[i] = *scaled;
  }
  return few;
}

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

#include "stats/quartile_methods.h"

#include <array>
#include <cstddef>

#include "stats/quartiles.h"

namespace hakohige {

namespace {

// The value at position (quarters / 4), counted from 1: between x[i] and
// x[i + 1] by the quarters past i. The interpolation's weights are
// quarters for every method here, so the result is exact over 4 × 10^d.
Computed at_quarter_position(std::span<const double> sorted, long long quarters) {
  const auto i = static_cast<std::size_t>(quarters / 4);  // 1-based position of the lower one
  const long long part = quarters % 4;
  const double low = sorted[i - 1];
  if (part == 0) return {low, std::nullopt};
  const double high = sorted[i];
  const std::optional<FewDecimals<2>> d = few_decimals(std::array{low, high});
  if (!d) return {low + static_cast<double>(part) / 4 * (high - low), std::nullopt};
  return computed({4 * d->scaled[0] + ExactInteger(part) * (d->scaled[1] - d->scaled[0]), 4 * d->unit()});
}

// The median of sorted[first, first + count).
Computed median_of(std::span<const double> sorted, std::size_t first, std::size_t count) {
  return five_numbers(sorted.subspan(first, count)).median;
}

}  // namespace

std::optional<QuartileMethods> quartile_methods(std::span<const double> sorted) {
  if (sorted.empty()) return std::nullopt;
  const auto n = static_cast<long long>(sorted.size());
  QuartileMethods methods;
  const FiveNumbers five = five_numbers(sorted);
  methods.textbook = {five.lower_quartile, five.upper_quartile};
  // 4h = 4 + (N − 1) for p = 1/4, 4 + 3(N − 1) for p = 3/4.
  methods.inclusive = {at_quarter_position(sorted, 4 + (n - 1)), at_quarter_position(sorted, 4 + 3 * (n - 1))};
  if (n >= kExclusiveLeastCount) {
    methods.exclusive = QuartilePair{at_quarter_position(sorted, n + 1), at_quarter_position(sorted, 3 * (n + 1))};
  }
  const auto half = static_cast<std::size_t>((n + 1) / 2);  // the median in both halves when N is odd
  methods.hinges = {median_of(sorted, 0, half), median_of(sorted, sorted.size() - half, half)};
  return methods;
}

}  // namespace hakohige

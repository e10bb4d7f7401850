#include "stats/dispersion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "stats/exact_integer.h"

namespace hakohige {

namespace {

// Neumaier's compensated sum: the rounding error of every addition is kept
// apart and added back at the end.
class CompensatedSum {
 public:
  void add(double v) {
    const double t = sum_ + v;
    compensation_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
    sum_ = t;
  }
  double value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0;
  double compensation_ = 0;
};

// The mean in a compensated sum, so that it is the mean of the values
// rounded about once, whatever their count; values whose sum passes the
// largest double still give it.
double double_mean(std::span<const double> values) {
  const auto n = static_cast<double>(values.size());
  CompensatedSum sum;
  for (double v : values) sum.add(v);
  if (const double total = sum.value(); std::isfinite(total)) return total / n;
  // Values near the doubles' limit: their sum overflows, their shares do not.
  CompensatedSum shares;
  for (double v : values) shares.add(v / n);
  return shares.value();
}

// Two passes with compensated sums, the second corrected by the sum of the
// deviations, so that values far from 0 keep every digit of their spread
// (1E9+4, 1E9+7, 1E9+13, 1E9+16 give 22.5 exactly).
Dispersion double_dispersion(std::span<const double> values) {
  const double mean = double_mean(values);
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v - mean));
  if (largest == 0) return {{mean, {}}, {0, {}}, {0, {}}};
  if (!std::isfinite(largest)) {
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    return {{mean, {}}, {kInfinite, {}}, {kInfinite, {}}};
  }

  // The deviations scaled by a power of two, which changes no digit, keep
  // their squares from overflowing or vanishing.
  int exponent = 0;
  std::frexp(largest, &exponent);
  const auto n = static_cast<double>(values.size());
  CompensatedSum squares, deviations;
  for (double v : values) {
    const double d = std::ldexp(v - mean, -exponent);
    squares.add(d * d);
    deviations.add(d);
  }
  // The deviations of an exact mean sum to 0; what they sum to instead
  // corrects the error of the rounded mean.
  const double correction = deviations.value() * deviations.value() / n;
  const double scaled = std::max(0.0, (squares.value() - correction) / n);
  return {{mean, {}}, {std::ldexp(scaled, 2 * exponent), {}}, {std::ldexp(std::sqrt(scaled), exponent), {}}};
}

// value i is scaled[i] / u with u = 10^decimals: the mean is Σs / (n u),
// the variance (n Σs² − (Σs)²) / (n u)². Within the scale's bounds every
// sum and product fits (see written_decimal.h).
Dispersion exact_dispersion(const CommonDecimals& d) {
  const ExactInteger n = static_cast<std::int64_t>(d.scaled.size());
  ExactInteger sum, squares;
  if (d.narrow) {
    // Below 2^31 each: the sum fits 64 bits, the squares' sum 128 (two halves).
    std::int64_t narrow_sum = 0;
    std::uint64_t low = 0, high = 0;
    for (const std::int64_t s : *d.narrow) {
      narrow_sum += s;
      const auto square = static_cast<std::uint64_t>(s * s);
      low += square;
      high += low < square ? 1 : 0;
    }
    sum = narrow_sum;
    squares = ExactInteger::of_unsigned(high, low);
  } else {
    for (const ExactInteger& s : d.scaled) {
      const ExactInteger m = s.magnitude();
      sum += s;
      squares += m * m;
    }
  }
  const ExactInteger n_unit = n * d.unit();
  const ExactInteger m = sum.magnitude();
  const Computed variance = computed({n * squares - m * m, n_unit * n_unit});
  return {computed({sum, n_unit}), variance, {std::sqrt(variance.value), std::nullopt}};
}

}  // namespace

Dispersion dispersion_of(std::span<const double> values) {
  if (values.empty()) return {};
  if (const std::optional<CommonDecimals> d = common_decimals(values)) return exact_dispersion(*d);
  return double_dispersion(values);
}

}  // namespace hakohige

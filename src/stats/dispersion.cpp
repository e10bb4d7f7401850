#include "stats/dispersion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "stats/statistics.h"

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

}  // namespace

double mean_of(std::span<const double> values) {
  if (values.empty()) return 0;
  const auto n = static_cast<double>(values.size());
  CompensatedSum sum;
  for (double v : values) sum.add(v);
  if (const double total = sum.value(); std::isfinite(total)) return total / n;
  // Values near the doubles' limit: their sum overflows, their shares do not.
  CompensatedSum shares;
  for (double v : values) shares.add(v / n);
  return shares.value();
}

Dispersion dispersion_of(std::span<const double> values) {
  if (values.empty()) return {};
  const double mean = mean_of(values);
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v - mean));
  if (largest == 0) return {mean, 0, 0};
  if (!std::isfinite(largest)) {
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    return {mean, kInfinite, kInfinite};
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
  return {mean, std::ldexp(scaled, 2 * exponent), std::ldexp(std::sqrt(scaled), exponent)};
}

Dispersion series_dispersion(const AnalysisState& state, int k) { return dispersion_of(series_values(state, k)); }

}  // namespace hakohige

#include "stats/scatter_regions.h"

#include <array>
#include <cstddef>
#include <optional>

#include "stats/correlation.h"
#include "stats/written_decimal.h"

namespace hakohige {

namespace {

int sign_of(double v) { return (v > 0) - (v < 0); }

}  // namespace

QuadrantCounts quadrant_counts(std::span<const double> x, std::span<const double> y) {
  QuadrantCounts counts;
  // The deviations' doubles keep the sign of their exact values.
  const DeviationTable table = deviation_table(x, y);
  for (const DeviationRow& row : table.rows) {
    const int sx = sign_of(row.dx.value), sy = sign_of(row.dy.value);
    if (sx == 0 || sy == 0) ++counts.on_a_line;
    else if (sx > 0) ++(sy > 0 ? counts.upper_right : counts.lower_right);
    else ++(sy > 0 ? counts.upper_left : counts.lower_left);
  }
  return counts;
}

SideCounts side_counts(std::span<const double> x, std::span<const double> y, double k) {
  SideCounts counts;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    int side = 0;
    // k = K / u, x = X / u, y = Y / u: y − k x has the sign of Y u − K X.
    if (const std::optional<FewDecimals<3>> d = few_decimals(std::array{k, x[i], y[i]})) {
      const ExactInteger difference = d->scaled[2] * d->unit() - d->scaled[0] * d->scaled[1];
      side = difference.is_zero() ? 0 : difference.is_negative() ? -1 : 1;
    } else {
      side = sign_of(y[i] - k * x[i]);
    }
    ++(side > 0 ? counts.above : side < 0 ? counts.below : counts.on);
  }
  return counts;
}

}  // namespace hakohige

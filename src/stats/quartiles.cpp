#include "stats/quartiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "stats/quartile_positions.h"

namespace hakohige {

std::vector<double> SortSeries(std::span<const double> values) {
  // The exchange sort of the textbook never moves a value past an equal
  // one, so where it puts each value depends only on the values. Every
  // value here came through the leading-number rule, which gives finite
  // numbers and never -0: values that compare equal are the same bits, and
  // any ascending sort gives the exchange sort's positions.
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

namespace {

// Mean of two values in doubles: their sum divided by 2. A sum beyond the
// largest double halves each value first instead; that is exact for such
// magnitudes, so the mean is still the correctly rounded one.
double double_mean(double a, double b) {
  const double sum = a + b;
  if (std::isfinite(sum)) return sum / 2;
  return a / 2 + b / 2;
}

// The value at a range of positions 1 to N: the one value, or the mean of two.
Computed at_positions(std::span<const double> sorted, const PositionRange& range) {
  const double a = sorted[static_cast<std::size_t>(range.first - 1)];
  const double b = sorted[static_cast<std::size_t>(range.last - 1)];
  if (range.size() == 1) return {a, std::nullopt};
  const std::optional<FewDecimals<2>> d = few_decimals(std::array{a, b});
  if (!d) return {double_mean(a, b), std::nullopt};
  return computed({d->scaled[0] + d->scaled[1], 2 * d->unit()});
}

}  // namespace

FiveNumbers five_numbers(std::span<const double> sorted) {
  const QuartilePositions p = quartile_positions(static_cast<int>(sorted.size()));
  if (p.count == 0) return {};
  return {{sorted.front(), std::nullopt},
          at_positions(sorted, p.lower_quartile),
          at_positions(sorted, p.median),
          at_positions(sorted, p.upper_quartile),
          {sorted.back(), std::nullopt},
          p.half};
}

SeriesSummary SummarizeSeries(const Series& series) {
  SeriesSummary summary{series.column, SortSeries(series.values), {}, {}};
  summary.five = five_numbers(summary.sorted);
  summary.positions = quartile_positions(summary.count());
  return summary;
}

Summaries summarize_present_series(const DataSet& data) {
  Summaries summaries;
  summaries.reserve(data.series.size());
  for (const Series& series : data.series) summaries.push_back(SummarizeSeries(series));
  return summaries;
}

}  // namespace hakohige

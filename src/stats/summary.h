#pragma once

// What the statistics give, as plain values: what ② computes of each
// series, what the box plots mark beyond it, the further statistics and
// the axis chosen from the summaries. The figures are drawn from these and
// compute none of them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "stats/written_decimal.h"

namespace hakohige {

// Positions 1 to N of a sorted series, both ends included; empty when
// first > last.
struct PositionRange {
  int first = 1;
  int last = 0;
  int size() const { return last >= first ? last - first + 1 : 0; }
  bool contains(int n) const { return n >= first && n <= last; }
  bool operator==(const PositionRange&) const = default;
};

// Where SummarizeSeries takes the median and the quartiles of N values
// from: the median from the middle (one position, or the two whose mean it
// is), the quartiles from the middle of the lower and the upper half of H
// values each; for an odd N the median belongs to neither half. One value
// has no halves and is its own quartile; no values have no positions.
struct QuartilePositions {
  int count = 0;  // N
  int half = 0;   // H
  PositionRange median;
  PositionRange lower_half, upper_half;
  PositionRange lower_quartile, upper_quartile;
};

// The five numbers of sorted values and the size of each half; zeros for
// no values. A mean of two positions is taken on the decimals as written
// and is the double nearest it ((7.1 + 7.3) / 2 is 7.2, not the
// 7.199999999999999 of doubles); where the two do not fit one scale, their
// sum halved in doubles.
struct FiveNumbers {
  Computed minimum, lower_quartile, median, upper_quartile, maximum;
  int half_count = 0;  // H
};

// What ② computes of one series: its values ascending, their five numbers
// and where those come from. A series without values has none of them.
struct SeriesSummary {
  int column = 0;              // the series' column k
  std::vector<double> sorted;  // its values, ascending
  FiveNumbers five;
  QuartilePositions positions;

  int count() const { return static_cast<int>(sorted.size()); }
  bool has_values() const { return !sorted.empty(); }
};

// The summaries of a data set's series, in its order.
using Summaries = std::vector<SeriesSummary>;

// The summary of the series in column k; null when there is none.
inline const SeriesSummary* summary_of(const Summaries& summaries, int column) {
  for (const SeriesSummary& summary : summaries) {
    if (summary.column == column) return &summary;
  }
  return nullptr;
}

// The most extreme values that are not outliers, where the whisker ends
// when outliers are drawn apart. Without outliers these are the minimum
// and the maximum.
struct WhiskerEnds {
  double lower = 0;
  double upper = 0;
};

// What a box plot marks of a series besides its five numbers, as its
// switches ask: the outliers of sorted values lie in a run at each end, so
// they are the first `outliers_below` and the last `outliers_above` of them.
struct SeriesMarks {
  WhiskerEnds whiskers;            // the extremes, or the last values that are no outliers where those are marked
  std::size_t outliers_below = 0;  // none unless outliers are marked
  std::size_t outliers_above = 0;
  std::optional<double> mean;      // where the mean is marked

  // Whether value i of `count` sorted ones is a marked outlier.
  bool outlier(std::size_t i, std::size_t count) const { return i < outliers_below || i + outliers_above >= count; }
  // The marked outliers of the sorted values, ascending, one call each.
  template <typename Mark>
  void each_outlier(const std::vector<double>& sorted, Mark mark) const {
    for (std::size_t i = 0; i < outliers_below; ++i) mark(sorted[i]);
    for (std::size_t i = sorted.size() - outliers_above; i < sorted.size(); ++i) mark(sorted[i]);
  }
};

// Everything 数学I asks of one series: the count, the mean and the spread
// about it, the five numbers, the spreads between them and the outliers of
// the 1.5 IQR rule. A series without values has count 0 and nothing else.
struct SeriesStatistics {
  int count = 0;
  Computed mean;
  Computed variance;            // mean of the squared deviations
  Computed standard_deviation;  // its square root
  Computed minimum;
  Computed lower_quartile;
  Computed median;
  Computed upper_quartile;
  Computed maximum;
  Computed range;                     // maximum - minimum
  Computed interquartile_range;       // Q3 - Q1
  Computed semi_interquartile_range;  // half of it
  std::vector<double> outliers;       // ascending
};

// The common value axis of the box plots: ticks at AxisTop - i × AxisStep
// for i = 0 to IntervalCount, AxisBottom = AxisTop - IntervalCount × AxisStep.
struct AxisChoice {
  double AxisTop = 10;
  double AxisBottom = 0;
  double AxisStep = 1;   // beyond the step table the steps exceed 16 bits
  int IntervalCount = 10;
  int StepIndex = 1;     // the step's place in the sequence of steps, 1 for the step 1
};

// The teaching views' axis, one a class reads at a glance: ticks at the
// multiples of a step of 1, 2 or 5 × 10^k (0.02 and 2000 as well as 5),
// from the multiple at or
// below the smallest value to the one at or above the largest, in 4 to 10
// intervals. Scores from 0 start at 0, a test of 100 points ends at 100.
// Each tick is a decimal, (first + i) × step; as a double it is the one
// nearest that decimal, so 0.3 reads 0.3 and not 0.30000000000000004.
struct RoundAxis {
  std::int64_t first = 0;  // the bottom tick is first × step
  int intervals = 10;
  int mantissa = 1;        // the step is mantissa × 10^exponent
  int exponent = 0;

  double step() const;
  double tick(int i) const;  // 0 is the bottom, intervals the top
  double bottom() const { return tick(0); }
  double top() const { return tick(intervals); }
  // The places after the point that every tick needs.
  int decimals() const { return exponent < 0 ? -exponent : 0; }
};

}  // namespace hakohige

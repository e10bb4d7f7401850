#pragma once

#include <span>

#include "core/analysis_state.h"
#include "stats/written_decimal.h"

namespace hakohige {

// The five numbers of sorted values and the size of each half; zeros for
// no values. A mean of two positions is taken on the decimals as written
// and is the double nearest it ((7.1 + 7.3) / 2 is 7.2, not the
// 7.199999999999999 of doubles); where the two do not fit one scale, their
// sum halved in doubles.
struct FiveNumbers {
  Computed minimum, lower_quartile, median, upper_quartile, maximum;
  int half_count = 0;  // H
};
FiveNumbers five_numbers(std::span<const double> sorted);

// Orders SeriesValue(k, 1) to SeriesValue(k, N) ascending in place, with the
// result of the exchange sort (equal values never move past each other).
void SortSeries(AnalysisState& state, int k);

// Five numbers and HalfCount of series k, whose positions 1 to N are sorted
// (five_numbers() of them). Sets HasSummary(k); a series without values
// gets none and keeps its numbers as they were.
void SummarizeSeries(AnalysisState& state, int k);

// Runs the summary (sort and five numbers) of every present series, as the
// table does, without drawing.
void summarize_present_series(AnalysisState& state);

}  // namespace hakohige

#pragma once

#include "core/analysis_state.h"

namespace hakohige {

// Orders SeriesValue(k, 1) to SeriesValue(k, N) ascending in place, with the
// result of the exchange sort (equal values never move past each other).
void SortSeries(AnalysisState& state, int k);

// Five numbers and HalfCount of series k, whose positions 1 to N are sorted.
// Sets HasSummary(k); a series without values gets none and keeps its
// numbers as they were.
void SummarizeSeries(AnalysisState& state, int k);

// Runs the summary (sort and five numbers) of every present series, as the
// table does, without drawing.
void summarize_present_series(AnalysisState& state);

}  // namespace hakohige

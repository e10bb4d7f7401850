#pragma once

#include <span>
#include <vector>

#include "core/data_set.h"
#include "stats/summary.h"

namespace hakohige {

// The five numbers of sorted values (see FiveNumbers).
FiveNumbers five_numbers(std::span<const double> sorted);

// The values ascending, as the exchange sort orders them (equal values
// never move past each other).
std::vector<double> SortSeries(std::span<const double> values);

// The summary of a series: its values sorted and their five numbers.
SeriesSummary SummarizeSeries(const Series& series);

// The summary of every present series, as ② computes it, without drawing.
Summaries summarize_present_series(const DataSet& data);

}  // namespace hakohige

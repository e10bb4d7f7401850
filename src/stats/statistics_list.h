#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "stats/shown_digits.h"
#include "stats/written_decimal.h"

namespace hakohige {

// Everything 数学I asks of one series, read from the state after the
// summary: the count, the mean and the spread about it, the five numbers,
// the spreads between them and the outliers of the 1.5 IQR rule.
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

// The same of sorted values.
SeriesStatistics statistics_of(std::span<const double> sorted);

// A series without a summary has count 0 and nothing else.
SeriesStatistics series_statistics(const AnalysisState& state, int k);

// The columns of the list: the series name, then the thirteen quantities.
inline constexpr int kStatisticsColumns = 14;
const std::array<const char*, kStatisticsColumns>& statistics_headers();

// One row of the list: the name, the count and the numbers, as computed in
// the table's text form (15 significant digits) or rounded as the setting
// says; the outliers, values of the data, always as they are. A series
// without values has its name, 0 and blank cells.
std::array<std::string, kStatisticsColumns> statistics_cells(const AnalysisState& state, int k,
                                                             ShownDigits digits = {});
// The same from statistics already at hand.
std::array<std::string, kStatisticsColumns> statistics_cells(const CellValue& name, const SeriesStatistics& s,
                                                             ShownDigits digits = {});

// The outliers as one cell: "なし", or the count and the values,
// "2個（2330, 2680）"; with at most `shown` of the values, "5個（1, 2, …）".
std::string outliers_text(const std::vector<double>& outliers, std::size_t shown = kMaxValues);

}  // namespace hakohige

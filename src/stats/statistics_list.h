#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/analysis_state.h"

namespace hakohige {

// Everything 数学I asks of one series, read from the state after the
// summary: the count, the mean and the spread about it, the five numbers,
// the spreads between them and the outliers of the 1.5 IQR rule.
struct SeriesStatistics {
  int count = 0;
  double mean = 0;
  double variance = 0;            // mean of the squared deviations
  double standard_deviation = 0;  // its square root
  double minimum = 0;
  double lower_quartile = 0;
  double median = 0;
  double upper_quartile = 0;
  double maximum = 0;
  double range = 0;                     // maximum - minimum
  double interquartile_range = 0;       // Q3 - Q1
  double semi_interquartile_range = 0;  // half of it
  std::vector<double> outliers;         // ascending
};

// A series without a summary has count 0 and nothing else.
SeriesStatistics series_statistics(const AnalysisState& state, int k);

// The columns of the list: the series name, then the thirteen quantities.
inline constexpr int kStatisticsColumns = 14;
const std::array<const char*, kStatisticsColumns>& statistics_headers();

// One row of the list in the table's text form (15 significant digits): the
// name, the count and the numbers; a series without values has its name, 0
// and blank cells.
std::array<std::string, kStatisticsColumns> statistics_cells(const AnalysisState& state, int k);
// The same from statistics already at hand.
std::array<std::string, kStatisticsColumns> statistics_cells(const CellValue& name, const SeriesStatistics& s);

// The outliers as one cell: "なし", or the count and the values,
// "2個（2330, 2680）"; with at most `shown` of the values, "5個（1, 2, …）".
std::string outliers_text(const std::vector<double>& outliers, std::size_t shown = kMaxValues);

}  // namespace hakohige

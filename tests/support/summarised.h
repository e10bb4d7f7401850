#pragma once

#include <vector>

#include "series.h"
#include "stats/quartiles.h"
#include "stats/statistics.h"
#include "stats/summary.h"

namespace hakohige::test_support {

// A data set and its summaries as ② leaves them.
struct Summarised {
  DataSet data;
  Summaries summaries;
};

inline Summarised summarised_data(DataSet data) {
  Summaries summaries = summarize_present_series(data);
  return {std::move(data), std::move(summaries)};
}

// Series 0, named "A", of these values.
inline Summarised summarised(const std::vector<double>& values) {
  DataSet data;
  load_series(data, 0, "A", values);
  return summarised_data(std::move(data));
}

// The statistics of each series, in the data set's order, as the list shows them.
inline std::vector<SeriesStatistics> statistics_of(const Summarised& s) {
  std::vector<SeriesStatistics> all;
  for (const SeriesSummary& summary : s.summaries) all.push_back(hakohige::statistics_of(summary.sorted));
  return all;
}

}  // namespace hakohige::test_support

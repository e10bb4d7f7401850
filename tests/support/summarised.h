#pragma once

#include <memory>
#include <vector>

#include "series.h"
#include "stats/quartiles.h"

namespace hakohige::test_support {

// Series 0 loaded and summarised as the summary stage leaves it. (On the
// heap: the record is large, and clang 14 crashes on a local one.)
inline std::unique_ptr<AnalysisState> summarised(const std::vector<double>& values) {
  auto state = std::make_unique<AnalysisState>();
  load_series(*state, 0, "A", values);
  SortSeries(*state, 0);
  SummarizeSeries(*state, 0);
  return state;
}

}  // namespace hakohige::test_support

#pragma once

// The analysis state as the stages leave it, for tests that start past the load.

#include <cstddef>
#include <string>
#include <vector>

#include "core/analysis_state.h"

namespace hakohige::test_support {

// Gives series k a name and values, as the load leaves them.
inline void load_series(AnalysisState& state, int k, CellValue name, const std::vector<double>& values) {
  const auto s = static_cast<std::size_t>(k);
  state.SeriesName[s] = std::move(name);
  state.SeriesCount[s] = static_cast<int>(values.size());
  for (std::size_t n = 0; n < values.size(); ++n) state.SeriesValue[s][n + 1] = values[n];
}

inline void load_series(AnalysisState& state, int k, const std::string& name, const std::vector<double>& values) {
  load_series(state, k, CellValue::of_text(name), values);
}

// "S0" to "S11". (Built by appending: GCC 12 warns falsely on "S" + text.)
inline std::string series_name(int k) {
  std::string name = "S";
  name += std::to_string(k);
  return name;
}

// A whole number as Print shows it.
inline std::string printed_number(int v) {
  std::string text = v < 0 ? "" : " ";
  text += std::to_string(v);
  text += ' ';
  return text;
}

// Whether two states hold the same fields that a load writes or reads.
inline bool same_load_fields(const AnalysisState& a, const AnalysisState& b) {
  return a.DataTitle == b.DataTitle && a.DataUnit == b.DataUnit && a.SheetName == b.SheetName &&
         a.SeriesName == b.SeriesName && a.SeriesCount == b.SeriesCount && a.CellValue == b.CellValue &&
         a.SeriesValue == b.SeriesValue;
}

}  // namespace hakohige::test_support

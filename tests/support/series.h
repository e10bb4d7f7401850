#pragma once

// Data sets as the load leaves them, for tests that start past the load.

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_set.h"

namespace hakohige::test_support {

// Gives column k a series of that name and values, as the load leaves it:
// its cells are the numbers, its rows 2 on; a name equal to the empty text
// leaves the column without one, as the load leaves an absent series out.
inline void load_series(DataSet& data, int k, CellValue name, const std::vector<double>& values) {
  std::erase_if(data.series, [k](const Series& s) { return s.column == k; });
  if (is_empty_text(name)) return;
  Series series{k, std::move(name), {}, values, {}};
  for (std::size_t n = 0; n < values.size(); ++n) {
    series.cells.push_back(CellValue::of_number(values[n]));
    series.rows.push_back(static_cast<int>(n) + 2);
  }
  const auto after = std::find_if(data.series.begin(), data.series.end(), [k](const Series& s) { return s.column > k; });
  data.series.insert(after, std::move(series));
}

inline void load_series(DataSet& data, int k, const std::string& name, const std::vector<double>& values) {
  load_series(data, k, CellValue::of_text(name), values);
}

// The series of column k, or one without name and values where the column
// has none.
inline const Series& column_of(const DataSet& data, int k) {
  static const Series kNone;
  const Series* series = data.column(k);
  return series != nullptr ? *series : kNone;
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

// Whether two data sets hold the same that a load reads.
inline bool same_data(const DataSet& a, const DataSet& b) {
  if (a.title != b.title || a.unit != b.unit || a.sheet != b.sheet || a.series.size() != b.series.size()) return false;
  for (std::size_t i = 0; i < a.series.size(); ++i) {
    const Series &s = a.series[i], &t = b.series[i];
    if (s.column != t.column || s.name != t.name || s.cells != t.cells || s.values != t.values || s.rows != t.rows) {
      return false;
    }
  }
  return true;
}

}  // namespace hakohige::test_support

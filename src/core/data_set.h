#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/cell_value.h"

namespace hakohige {

// The series a sheet can hold, in columns B to M (column k + 2 holds
// series k), and the values a series keeps, from row 2 down.
inline constexpr int kSeriesSlots = 12;
inline constexpr int kMaxValues = 500;

// One of a thing for each of the columns B to M.
template <typename T>
using PerSeries = std::array<T, kSeriesSlots>;

// One series as a load read it: a column whose name (row 1) is not equal
// to the empty text.
struct Series {
  int column = 0;                // k, 0 for column B to 11 for column M (--series counts from 1)
  CellValue name;                // row 1
  std::vector<CellValue> cells;  // as read from row 2 down, and the empty cell that ended them, if any
  std::vector<double> values;    // the numbers they gave, in sheet order
  std::vector<int> rows;         // the row each value came from: a note names the cell (row, k + 2)

  int count() const { return static_cast<int>(values.size()); }
};

// What a load read from one sheet, and all that the figures and the views
// show of it.
struct DataSet {
  CellValue title;             // A1
  CellValue unit;              // A2
  std::string sheet;           // as the workbook names it
  std::vector<Series> series;  // the present series, by column

  // The series in column k; null when the column has none.
  const Series* column(int k) const {
    for (const Series& s : series) {
      if (s.column == k) return &s;
    }
    return nullptr;
  }
};

}  // namespace hakohige

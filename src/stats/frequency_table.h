#pragma once

#include <span>
#include <vector>

#include "stats/histogram.h"
#include "stats/written_decimal.h"

namespace hakohige {

// One row of a 度数分布表: a class 以上〜未満, its 階級値 (the middle of its
// ends), its 度数, and the shares of all values: 相対度数 (count / n) and
// 累積相対度数 (cumulative / n), exact fractions as the nearest double.
struct FrequencyRow {
  double from = 0, to = 0;
  Computed value;
  int count = 0;
  Computed relative;
  int cumulative = 0;
  Computed cumulative_relative;
};

// The table of a series on the histogram's classes, with what textbooks
// read off it: the 最頻値 (the 階級値 of the most frequent class, each of
// them where several are), the mean from the table, Σ 階級値 × 度数 / n,
// and the mean of the data beside it. The means are exact on the decimals
// as written (the ends as the classes keep them), then the nearest double.
struct FrequencyTable {
  std::vector<FrequencyRow> rows;
  int total = 0;
  std::vector<Computed> modes;  // ascending; none without values
  Computed mean_from_table;     // 0 without values
  Computed mean;
  bool has_values() const { return total > 0; }
};
FrequencyTable frequency_table(const HistogramClasses& classes, std::span<const double> sorted);

}  // namespace hakohige

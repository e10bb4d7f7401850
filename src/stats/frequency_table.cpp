/*
 * Counts a series by class and builds one row per class with its middle and running totals. Modes
 * and the table mean then come from the finished rows, the other mean from the values themselves.
 * Class ends that share no decimal scale fall back to doubles.
 */
#include "stats/frequency_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "stats/dispersion.h"

namespace hakohige {

namespace {

// The middle of a class; in doubles where its ends do not fit one scale.
Computed middle(double from, double to) {
  const std::optional<FewDecimals<2>> d = few_decimals(std::array{from, to});
  // Halved before adding, as the sum of two huge ends could overflow.
  if (!d) return {from / 2 + to / 2, std::nullopt};
  return computed({d->scaled[0] + d->scaled[1], 2 * d->unit()});
}

// Σ (from + to) × count / (2n) on the ends' common scale.
Computed table_mean(const HistogramClasses& classes, const std::vector<FrequencyRow>& rows, int total) {
  std::vector<double> ends;
  for (int i = 0; i <= classes.count(); ++i) ends.push_back(classes.lower(i));
  const std::optional<CommonDecimals> common = common_decimals(ends);
  if (!common) {
    double sum = 0;
    for (const FrequencyRow& row : rows) sum += row.value.value * row.count;
    return {sum / total, std::nullopt};
  }
  ExactInteger sum;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Both ends are added unhalved, hence the 2 in the divisor: classes 0 to 10 and 10 to 20 with
    // counts 1 and 3 give (10 + 90) / (2 × 4) = 12.5.
    sum += (common->scaled[i] + common->scaled[i + 1]) * ExactInteger(rows[i].count);
  }
  return computed({sum, 2 * ExactInteger(total) * common->unit()});
}

}  // namespace

FrequencyTable frequency_table(const HistogramClasses& classes, std::span<const double> sorted) {
  FrequencyTable table;
  const std::vector<int> counts = classes.frequencies(sorted);
  table.total = static_cast<int>(sorted.size());
  int cumulative = 0;
  for (int i = 0; i < classes.count(); ++i) {
    FrequencyRow row;
    row.from = classes.lower(i);
    row.to = classes.lower(i + 1);
    row.value = middle(row.from, row.to);
    row.count = counts[static_cast<std::size_t>(i)];
    cumulative += row.count;
    row.cumulative = cumulative;
    if (table.total > 0) {
      row.relative = computed({row.count, table.total});
      row.cumulative_relative = computed({cumulative, table.total});
    }
    table.rows.push_back(row);
  }
  // Without values every count is 0, so each class would tie as a mode and the table mean would
  // divide by 0.
  if (!table.has_values()) return table;
  const int most = *std::max_element(counts.begin(), counts.end());
  for (const FrequencyRow& row : table.rows) {
    if (row.count == most) table.modes.push_back(row.value);
  }
  table.mean_from_table = table_mean(classes, table.rows, table.total);
  table.mean = dispersion_of(sorted).mean;
  return table;
}

}  // namespace hakohige

/*
 * Builds histogram classes from a width, a start and the smallest and largest value, hands them
 * with the sorted values to frequency_table, and compares the table row by row with figures worked
 * out beforehand. The classes come back as an optional, so they are checked before being
 * dereferenced. Results are compared as exact doubles, without a tolerance.
 */
#include "stats/frequency_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace hakohige {
namespace {

// Strips each Computed down to its double, so that a list such as the modes can be compared with a
// plain vector in one expectation.
std::vector<double> values_of(const std::vector<Computed>& numbers) {
  std::vector<double> values;
  for (const Computed& n : numbers) values.push_back(n.value);
  return values;
}

// Expected values from Python's fractions: counts by 以上〜未満, count / n
// and the means as the nearest doubles.
TEST(FrequencyTable, RowsTotalsModesAndMeans) {
  struct Case {
    const char* what;
    double width, start;
    std::vector<double> sorted;
    std::vector<double> from, value;
    std::vector<int> counts, cumulative;
    std::vector<double> relative, cumulative_relative, modes;
    double mean_from_table, mean;
  };
  // In the first case 15, 20 and 25 each open a class, so 25, 25, 26.5 and 29 make the last count
  // 4. The mean from the table weights the class values: (2 × 12.5 + 3 × 17.5 + 3 × 22.5 + 4 ×
  // 27.5) / 12 = 255 / 12 = 21.25, while the mean of the values themselves is 249.4 / 12.
  const Case cases[] = {
      {"a value on an end counts in the class it starts",
       5,
       10,
       {12.5, 14, 15, 17.5, 19.9, 20, 21, 24, 25, 25, 26.5, 29},
       {10, 15, 20, 25},
       {12.5, 17.5, 22.5, 27.5},
       {2, 3, 3, 4},
       {2, 5, 8, 12},
       {0.16666666666666666, 0.25, 0.25, 0.3333333333333333},
       {0.16666666666666666, 0.4166666666666667, 0.6666666666666666, 1.0},
       {27.5},
       21.25,
       20.783333333333335},
      {"every most frequent class is a mode", 5, 0, {1, 2, 6, 7}, {0, 5}, {2.5, 7.5}, {2, 2}, {2, 4}, {0.5, 0.5},
       {0.5, 1}, {2.5, 7.5}, 5, 4},
      {"decimal classes from their ends as written", 0.1, 0, {0.1, 0.25, 0.3}, {0.1, 0.2, 0.3}, {0.15, 0.25, 0.35},
       {1, 1, 1}, {1, 2, 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.3333333333333333, 0.6666666666666666, 1}, {0.15, 0.25, 0.35},
       0.25, 0.21666666666666667},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ends of the list stand in for minimum and maximum, so a case's values must be ascending
    // and not empty.
    const std::optional<HistogramClasses> classes = histogram_classes(c.width, c.start, c.sorted.front(), c.sorted.back());
    ASSERT_TRUE(classes);
    const FrequencyTable table = frequency_table(*classes, c.sorted);
    // Fatal on purpose: the loop below indexes the expected vectors by row number.
    ASSERT_EQ(table.rows.size(), c.from.size());
    EXPECT_EQ(table.total, static_cast<int>(c.sorted.size()));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      SCOPED_TRACE(i);
      const FrequencyRow& row = table.rows[i];
      EXPECT_EQ(row.from, c.from[i]);
      // A row must end exactly where the next class starts, leaving no gap or overlap between
      // rows.
      EXPECT_EQ(row.to, classes->lower(static_cast<long long>(i) + 1));
      EXPECT_EQ(row.value.value, c.value[i]);
      EXPECT_EQ(row.count, c.counts[i]);
      EXPECT_EQ(row.cumulative, c.cumulative[i]);
      EXPECT_EQ(row.relative.value, c.relative[i]);
      EXPECT_EQ(row.cumulative_relative.value, c.cumulative_relative[i]);
    }
    EXPECT_EQ(values_of(table.modes), c.modes);
    EXPECT_EQ(table.mean_from_table.value, c.mean_from_table);
    EXPECT_EQ(table.mean.value, c.mean);
  }
}

TEST(FrequencyTable, NoValuesHaveRowsOfNothing) {
  // The range 1 to 7 gives classes without any value being counted, so the table can be asked for
  // an empty list.
  const std::optional<HistogramClasses> classes = histogram_classes(5, 0, 1, 7);
  ASSERT_TRUE(classes);
  const FrequencyTable table = frequency_table(*classes, {});
  EXPECT_FALSE(table.has_values());
  EXPECT_TRUE(table.modes.empty());
  for (const FrequencyRow& row : table.rows) EXPECT_EQ(row.count, 0);
}

}  // namespace
}  // namespace hakohige

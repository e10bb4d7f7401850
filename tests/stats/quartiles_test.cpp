#include "stats/quartiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace hakohige {
namespace {

Series series(int k, const std::vector<double>& values) { return {k, CellValue::of_text("series"), {}, values, {}}; }

struct Case {
  std::vector<double> values;
  double min, q1, median, q3, max;
  int half;
};

TEST(Quartiles, WorkedExamplesAndEdgeCases) {
  const Case cases[] = {
      {{7, 3, 9, 1, 5}, 1, 2, 5, 8, 9, 2},
      {{12, 4, 8, 10, 2, 6}, 2, 4, 7, 10, 12, 3},
      {{5, 9, 1, 7, 3, 13, 11}, 1, 3, 7, 11, 13, 3},
      {{8, 1, 6, 3, 7, 2, 5, 4}, 1, 2.5, 4.5, 6.5, 8, 4},
      {{6, 2}, 2, 2, 4, 6, 6, 1},
      {{3, 1, 2}, 1, 1, 2, 3, 3, 1},
      {{5, 5, 5, 5}, 5, 5, 5, 5, 5, 2},
      {{-1.5, -10, 0}, -10, -10, -1.5, 0, 0, 1},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 2.5, 5, 7.5, 9, 4},
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, 3, 5.5, 8, 10, 5},
      {{42}, 42, 42, 42, 42, 42, 0},  // one value: all five are that value
      // Means on the decimals written: (7.1 + 7.3) / 2 is 7.199999999999999
      // in doubles, (6.3 + 8.1) / 2 too.
      {{6.0, 6.3, 8.1, 8.6, 9.1, 9.5, 11.3, 15.2}, 6.0, 7.2, 8.85, 10.4, 15.2, 4},
      {{7.3, 7.1}, 7.1, 7.1, 7.2, 7.3, 7.3, 1},
      {{0.1, 0.2, 0.3, 0.4}, 0.1, 0.15, 0.25, 0.35, 0.4, 2},
      // Means of values whose sum exceeds the largest double.
      {{0x1p1023, 0x1.8p1023}, 0x1p1023, 0x1p1023, 0x1.4p1023, 0x1.8p1023, 0x1.8p1023, 1},
      {{-0x1.8p1023, -0x1p1023, -0x1.8p1023, -0x1p1023}, -0x1.8p1023, -0x1.8p1023, -0x1.4p1023, -0x1p1023, -0x1p1023, 2},
      {{0x1.fp1023, 0x1.fp1023, 0x1.fp1023, 0x1.fp1023}, 0x1.fp1023, 0x1.fp1023, 0x1.fp1023, 0x1.fp1023, 0x1.fp1023, 2},
  };
  for (const auto& c : cases) {
    const SeriesSummary summary = SummarizeSeries(series(4, c.values));
    EXPECT_TRUE(summary.has_values());
    EXPECT_EQ(summary.column, 4);
    const FiveNumbers& f = summary.five;
    EXPECT_EQ(f.minimum.value, c.min);
    EXPECT_EQ(f.lower_quartile.value, c.q1);
    EXPECT_EQ(f.median.value, c.median);
    EXPECT_EQ(f.upper_quartile.value, c.q3);
    EXPECT_EQ(f.maximum.value, c.max);
    EXPECT_EQ(f.half_count, c.half);
  }
}

// The sort leaves the series' own values as read.
TEST(Quartiles, SortsACopy) {
  const Series five = series(0, {7, 3, 9, 1, 5});
  const std::vector<double> sorted = SortSeries(five.values);
  EXPECT_EQ(sorted, (std::vector<double>{1, 3, 5, 7, 9}));
  EXPECT_EQ(five.values, (std::vector<double>{7, 3, 9, 1, 5}));
  EXPECT_EQ(SortSeries(sorted), sorted);  // a second run changes nothing
}

TEST(Quartiles, FiveHundredValues) {
  std::vector<double> values;
  for (int i = 500; i >= 1; --i) values.push_back(i);
  const SeriesSummary summary = SummarizeSeries(series(11, values));
  EXPECT_EQ(summary.sorted.front(), 1);
  EXPECT_EQ(summary.sorted.back(), 500);
  EXPECT_EQ(summary.five.median.value, 250.5);
  EXPECT_EQ(summary.five.lower_quartile.value, 125.5);  // H = 250, positions 125 and 126
  EXPECT_EQ(summary.five.upper_quartile.value, 375.5);
}

TEST(Quartiles, SeriesWithoutValuesHasNoSummary) {
  const SeriesSummary summary = SummarizeSeries(series(2, {}));
  EXPECT_FALSE(summary.has_values());
  EXPECT_EQ(summary.five.minimum.value, 0);
  EXPECT_EQ(summary.positions.count, 0);
}

// ② summarises every present series of the data set, in its order.
TEST(Quartiles, EveryPresentSeries) {
  DataSet data;
  data.series = {series(1, {2, 1}), series(5, {}), series(7, {3})};
  const Summaries summaries = summarize_present_series(data);
  ASSERT_EQ(summaries.size(), 3u);
  EXPECT_EQ(summaries[0].column, 1);
  EXPECT_EQ(summaries[0].five.median.value, 1.5);
  EXPECT_FALSE(summaries[1].has_values());
  EXPECT_EQ(summary_of(summaries, 7)->five.maximum.value, 3);
  EXPECT_EQ(summary_of(summaries, 2), nullptr);
}

}  // namespace
}  // namespace hakohige

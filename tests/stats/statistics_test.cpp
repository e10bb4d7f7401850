#include "stats/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "summarised.h"

namespace hakohige {
namespace {

using test_support::summarised;

TEST(Statistics, FencesOutliersAndWhiskerEnds) {
  struct Case {
    std::vector<double> values;
    int count;
    double mean, iqr, lower_fence, upper_fence;
    std::vector<double> outliers;
    double whisker_low, whisker_high;
  };
  const Case cases[] = {
      // Q1 2.5 and Q3 7.5: the upper fence is exactly 15, and the fence counts.
      {{1, 2, 3, 4, 5, 6, 7, 8, 15}, 9, 51.0 / 9, 5, -5, 15, {15}, 1, 8},
      {{1, 2, 3, 4, 5, 6, 7, 8, 14.99}, 9, 50.99 / 9, 5, -5, 15, {}, 1, 14.99},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 5, 5, -5, 15, {}, 1, 9},
      // Q1 1.5, Q3 6.5: the lower fence is exactly -6.
      {{8, 7, 6, 5, 4, 3, 2, 1, -6}, 9, 30.0 / 9, 5, -6, 14, {-6}, 1, 8},
      {{30, -30, 1, 2, 3, 4, 5, 6, 7, 8, 20}, 11, 56.0 / 11, 6, -7, 17, {-30, 20, 30}, 1, 8},
      // Q1 7.8, Q3 8.4: IQR 0.6 and the lower fence 6.9 on the decimals
      // written (in doubles 0.6000000000000005 and 6.899999999999999).
      {{8.4, 7.8, 6.9, 8.4, 7.8, 8.4, 7.8, 8.4}, 8, 63.9 / 8, 0.6, 6.9, 9.3, {6.9}, 7.8, 8.4},
      // Q1 6.6, Q3 7.2: the upper fence 8.1 (in doubles 8.100000000000001).
      {{6.6, 6.6, 6.6, 6.6, 7.2, 7.2, 7.2, 8.1}, 8, 56.1 / 8, 0.6, 5.7, 8.1, {8.1}, 6.6, 7.2},
      // Q1 (7.1 + 7.3) / 2 = 7.2 and Q3 10.4 on the decimals written: the upper
      // fence is 15.2 and 15.2 an outlier (in doubles Q1 is 7.199999999999999
      // and the fence 15.200000000000003).
      {{6.0, 6.3, 8.1, 8.6, 9.1, 9.5, 11.3, 15.2}, 8, 9.2625, 3.2, 2.4, 15.2, {15.2}, 6.0, 11.3},
      {{8.2, 8.0, 6.2, 6.4, 7.1}, 5, 7.18, 1.8, 3.6, 10.8, {}, 6.2, 8.2},
      // A value with more decimals than the quartiles, on the fence -0.5.
      {{-0.5, 1, 1, 1, 2, 2, 2, 2}, 8, 10.5 / 8, 1, -0.5, 3.5, {-0.5}, 1, 2},
      // No spread: the fences fall on the box, and only values off it are outliers.
      {{5, 5, 5, 5}, 4, 5, 0, 5, 5, {}, 5, 5},
      {{5, 5, 5, 5, 5, 9}, 6, 34.0 / 6, 0, 5, 5, {9}, 5, 5},
      {{42}, 1, 42, 0, 42, 42, {}, 42, 42},
      {{}, 0, 0, 0, 0, 0, {}, 0, 0},
      // Values that share no scale take the doubles.
      {{1e-300, 1, 2, 1e300}, 4, 2.5e299, 1e300 / 2 - 0.5, 0.5 - 1.5 * (1e300 / 2 - 0.5), 1e300 / 2 + 1.5 * (1e300 / 2 - 0.5),
       {}, 1e-300, 1e300},
      // A sum beyond the largest double still gives the mean.
      {{0x1.8p1023, 0x1.8p1023, 0x1.8p1023}, 3, 0x1.8p1023, 0, 0x1.8p1023, 0x1.8p1023, {}, 0x1.8p1023, 0x1.8p1023},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    const test_support::Summarised s = summarised(c.values);
    const SeriesSummary& summary = s.summaries.at(0);
    const SeriesStatistics statistics = statistics_of(summary.sorted);
    const QuartileSpread spread = quartile_spread(summary.sorted);
    EXPECT_EQ(statistics.count, c.count);
    EXPECT_DOUBLE_EQ(statistics.mean.value, c.mean);
    EXPECT_EQ(statistics.interquartile_range.value, c.iqr);
    EXPECT_EQ(statistics.semi_interquartile_range.value, c.iqr / 2);
    EXPECT_EQ(spread.lower_fence.value, c.lower_fence);
    EXPECT_EQ(spread.upper_fence.value, c.upper_fence);
    EXPECT_EQ(statistics.outliers, c.outliers);
    const WhiskerEnds ends = whisker_ends(summary.sorted);
    EXPECT_EQ(ends.lower, c.whisker_low);
    EXPECT_EQ(ends.upper, c.whisker_high);
    // What a box plot marks: the outliers at each end, the whiskers inside them, the mean.
    const SeriesMarks marks = series_marks(s.summaries, true, true).at(0);
    std::vector<double> marked;
    for (std::size_t i = 0; i < summary.sorted.size(); ++i) {
      if (marks.outlier(i, summary.sorted.size())) marked.push_back(summary.sorted[i]);
    }
    EXPECT_EQ(marked, c.outliers);
    EXPECT_EQ(marks.whiskers.lower, c.whisker_low);
    EXPECT_EQ(marks.whiskers.upper, c.whisker_high);
    if (c.count > 0) {
      EXPECT_DOUBLE_EQ(*marks.mean, c.mean);
    }
  }
}

}  // namespace
}  // namespace hakohige

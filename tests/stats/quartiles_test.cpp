#include "stats/quartiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace hakohige {
namespace {

void load(AnalysisState& state, int k, const std::vector<double>& values) {
  const auto s = static_cast<std::size_t>(k);
  state.SeriesName[s] = CellValue::of_text("series");
  state.SeriesCount[s] = static_cast<int>(values.size());
  for (std::size_t n = 0; n < values.size(); ++n) state.SeriesValue[s][n + 1] = values[n];
}

std::vector<double> positions(const AnalysisState& state, int k) {
  const auto s = static_cast<std::size_t>(k);
  return {state.SeriesValue[s].begin() + 1, state.SeriesValue[s].begin() + 1 + state.SeriesCount[s]};
}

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
    AnalysisState state{};
    load(state, 4, c.values);
    SortSeries(state, 4);
    SummarizeSeries(state, 4);
    EXPECT_TRUE(state.HasSummary[4]);
    EXPECT_EQ(state.MinValue[4], c.min);
    EXPECT_EQ(state.LowerQuartile[4], c.q1);
    EXPECT_EQ(state.MedianValue[4], c.median);
    EXPECT_EQ(state.UpperQuartile[4], c.q3);
    EXPECT_EQ(state.MaxValue[4], c.max);
    EXPECT_EQ(state.HalfCount[4], c.half);
  }
}

TEST(Quartiles, SortsInPlaceAndLeavesOtherPositions) {
  AnalysisState state{};
  state.SeriesValue[0][6] = 99;  // an older value above the count
  load(state, 0, {7, 3, 9, 1, 5});
  SortSeries(state, 0);
  EXPECT_EQ(positions(state, 0), (std::vector<double>{1, 3, 5, 7, 9}));
  EXPECT_EQ(state.SeriesValue[0][0], 0);
  EXPECT_EQ(state.SeriesValue[0][6], 99);
  SortSeries(state, 0);  // a second run changes nothing
  EXPECT_EQ(positions(state, 0), (std::vector<double>{1, 3, 5, 7, 9}));
}

TEST(Quartiles, FiveHundredValues) {
  AnalysisState state{};
  std::vector<double> values;
  for (int i = 500; i >= 1; --i) values.push_back(i);
  load(state, 11, values);
  SortSeries(state, 11);
  SummarizeSeries(state, 11);
  EXPECT_EQ(state.SeriesValue[11][1], 1);
  EXPECT_EQ(state.SeriesValue[11][500], 500);
  EXPECT_EQ(state.MedianValue[11], 250.5);
  EXPECT_EQ(state.LowerQuartile[11], 125.5);  // H = 250, positions 125 and 126
  EXPECT_EQ(state.UpperQuartile[11], 375.5);
}

TEST(Quartiles, SeriesWithoutValuesHasNoSummary) {
  AnalysisState state{};
  load(state, 2, {});
  state.MinValue[2] = 17;  // from an earlier data set
  state.SeriesValue[2][0] = 0;
  state.SeriesValue[2][1] = 8;
  SortSeries(state, 2);
  SummarizeSeries(state, 2);
  EXPECT_FALSE(state.HasSummary[2]);
  EXPECT_EQ(state.MinValue[2], 17);
}

}  // namespace
}  // namespace hakohige

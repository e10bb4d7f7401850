#include "stats/quartile_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/quartiles.h"
#include "stats/statistics_text.h"
#include "summarised.h"

namespace hakohige {
namespace {

double mean_at(const SeriesSummary& summary, const PositionRange& range) {
  const std::vector<double>& v = summary.sorted;
  return (v[static_cast<std::size_t>(range.first - 1)] + v[static_cast<std::size_t>(range.last - 1)]) / 2;
}

// The positions say where SummarizeSeries took its numbers from: values
// that differ everywhere (n squared) give each position away.
TEST(QuartilePositions, AreThoseTheSummaryReads) {
  for (int n = 1; n <= 500; ++n) {
    SCOPED_TRACE(n);
    std::vector<double> values;
    for (int i = n; i >= 1; --i) values.push_back(static_cast<double>(i) * i);
    const SeriesSummary summary = test_support::summarised(values).summaries.at(0);
    const QuartilePositions p = quartile_positions(n);
    ASSERT_EQ(p.count, n);
    EXPECT_EQ(summary.positions.median, p.median);
    EXPECT_EQ(p.half, summary.five.half_count);
    EXPECT_EQ(mean_at(summary, p.median), summary.five.median.value);
    EXPECT_EQ(mean_at(summary, p.lower_quartile), summary.five.lower_quartile.value);
    EXPECT_EQ(mean_at(summary, p.upper_quartile), summary.five.upper_quartile.value);
    EXPECT_LE(p.median.size(), 2);
    EXPECT_EQ(p.lower_half.size(), p.half);
    EXPECT_EQ(p.upper_half.size(), p.half);
    if (n > 1) {
      EXPECT_EQ(p.lower_half.first, 1);
      EXPECT_EQ(p.upper_half.last, n);
      // For an odd count the median lies between the halves, in neither.
      EXPECT_EQ(p.upper_half.first - p.lower_half.last, n % 2 == 1 ? 2 : 1);
    }
  }
  EXPECT_EQ(quartile_positions(0).median.size(), 0);
}

// As textbooks write it: 「データの大きさ」, 「…番目の値の平均」, the median
// left out of both halves for an odd count, each half's median named as
// the quartile it is, and a finished sentence for one value.
TEST(QuartilePositions, ExplanationForEveryKindOfCount) {
  const std::string expected[] = {
      "データの大きさは0。値がないので、中央値も四分位数も求められない。",
      "データの大きさは1。中央値は1番目の値。半分に分けられないので、第１四分位数も第３四分位数もこの値とする。",
      "データの大きさは2。中央値は1番目と2番目の値の平均。1番目の下位1個の中央値（第１四分位数）は1番目の値。"
      "2番目の上位1個の中央値（第３四分位数）は2番目の値。",
      "データの大きさは3。中央値は2番目の値（中央値はどちらの半分にも含めない）。"
      "1番目の下位1個の中央値（第１四分位数）は1番目の値。3番目の上位1個の中央値（第３四分位数）は3番目の値。",
      "データの大きさは4。中央値は2番目と3番目の値の平均。1〜2番目の下位2個の中央値（第１四分位数）は"
      "1番目と2番目の値の平均。3〜4番目の上位2個の中央値（第３四分位数）は3番目と4番目の値の平均。",
      "データの大きさは5。中央値は3番目の値（中央値はどちらの半分にも含めない）。1〜2番目の下位2個の中央値"
      "（第１四分位数）は1番目と2番目の値の平均。4〜5番目の上位2個の中央値（第３四分位数）は4番目と5番目の値の平均。",
      "データの大きさは6。中央値は3番目と4番目の値の平均。1〜3番目の下位3個の中央値（第１四分位数）は2番目の値。"
      "4〜6番目の上位3個の中央値（第３四分位数）は5番目の値。",
      "データの大きさは7。中央値は4番目の値（中央値はどちらの半分にも含めない）。1〜3番目の下位3個の中央値"
      "（第１四分位数）は2番目の値。5〜7番目の上位3個の中央値（第３四分位数）は6番目の値。",
      "データの大きさは8。中央値は4番目と5番目の値の平均。1〜4番目の下位4個の中央値（第１四分位数）は"
      "2番目と3番目の値の平均。5〜8番目の上位4個の中央値（第３四分位数）は6番目と7番目の値の平均。",
      "データの大きさは9。中央値は5番目の値（中央値はどちらの半分にも含めない）。1〜4番目の下位4個の中央値"
      "（第１四分位数）は2番目と3番目の値の平均。6〜9番目の上位4個の中央値（第３四分位数）は7番目と8番目の値の平均。",
      "データの大きさは10。中央値は5番目と6番目の値の平均。1〜5番目の下位5個の中央値（第１四分位数）は3番目の値。"
      "6〜10番目の上位5個の中央値（第３四分位数）は8番目の値。",
      "データの大きさは11。中央値は6番目の値（中央値はどちらの半分にも含めない）。1〜5番目の下位5個の中央値"
      "（第１四分位数）は3番目の値。7〜11番目の上位5個の中央値（第３四分位数）は9番目の値。",
      "データの大きさは12。中央値は6番目と7番目の値の平均。1〜6番目の下位6個の中央値（第１四分位数）は"
      "3番目と4番目の値の平均。7〜12番目の上位6個の中央値（第３四分位数）は9番目と10番目の値の平均。",
  };
  for (int n = 0; n <= 12; ++n) EXPECT_EQ(quartile_explanation(quartile_positions(n)), expected[n]) << n;
  EXPECT_EQ(quartile_explanation(quartile_positions(500)),
            "データの大きさは500。中央値は250番目と251番目の値の平均。1〜250番目の下位250個の中央値（第１四分位数）は"
            "125番目と126番目の値の平均。251〜500番目の上位250個の中央値（第３四分位数）は375番目と376番目の値の平均。");
}

}  // namespace
}  // namespace hakohige

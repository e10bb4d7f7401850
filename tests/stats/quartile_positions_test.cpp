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

TEST(QuartilePositions, ExplanationForEveryKindOfCount) {
  const std::string expected[] = {
      "0個：値がないので、中央値も四分位数も求められない",
      "1個：中央値は1番目。半分に分けられないので、第１四分位数も第３四分位数もこの値",
      "2個：中央値は1番目と2番目の平均。下位1個（1番目）の中央値は1番目、上位1個（2番目）の中央値は2番目",
      "3個：中央値は2番目（どちらの半分にも入れない）。下位1個（1番目）の中央値は1番目、上位1個（3番目）の中央値は3番目",
      "4個：中央値は2番目と3番目の平均。下位2個（1〜2番目）の中央値は1番目と2番目の平均、"
      "上位2個（3〜4番目）の中央値は3番目と4番目の平均",
      "5個：中央値は3番目（どちらの半分にも入れない）。下位2個（1〜2番目）の中央値は1番目と2番目の平均、"
      "上位2個（4〜5番目）の中央値は4番目と5番目の平均",
      "6個：中央値は3番目と4番目の平均。下位3個（1〜3番目）の中央値は2番目、上位3個（4〜6番目）の中央値は5番目",
      "7個：中央値は4番目（どちらの半分にも入れない）。下位3個（1〜3番目）の中央値は2番目、"
      "上位3個（5〜7番目）の中央値は6番目",
      "8個：中央値は4番目と5番目の平均。下位4個（1〜4番目）の中央値は2番目と3番目の平均、"
      "上位4個（5〜8番目）の中央値は6番目と7番目の平均",
      "9個：中央値は5番目（どちらの半分にも入れない）。下位4個（1〜4番目）の中央値は2番目と3番目の平均、"
      "上位4個（6〜9番目）の中央値は7番目と8番目の平均",
      "10個：中央値は5番目と6番目の平均。下位5個（1〜5番目）の中央値は3番目、上位5個（6〜10番目）の中央値は8番目",
      "11個：中央値は6番目（どちらの半分にも入れない）。下位5個（1〜5番目）の中央値は3番目、"
      "上位5個（7〜11番目）の中央値は9番目",
      "12個：中央値は6番目と7番目の平均。下位6個（1〜6番目）の中央値は3番目と4番目の平均、"
      "上位6個（7〜12番目）の中央値は9番目と10番目の平均",
  };
  for (int n = 0; n <= 12; ++n) EXPECT_EQ(quartile_explanation(quartile_positions(n)), expected[n]) << n;
  EXPECT_EQ(quartile_explanation(quartile_positions(500)),
            "500個：中央値は250番目と251番目の平均。下位250個（1〜250番目）の中央値は125番目と126番目の平均、"
            "上位250個（251〜500番目）の中央値は375番目と376番目の平均");
}

}  // namespace
}  // namespace hakohige

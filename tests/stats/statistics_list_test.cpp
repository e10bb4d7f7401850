#include "stats/statistics_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "series.h"
#include "stats/quartiles.h"
#include "stats/statistics_text.h"

namespace hakohige {
namespace {

using test_support::load_series;

std::unique_ptr<AnalysisState> summarised_sheet() {
  auto state = std::make_unique<AnalysisState>();
  load_series(*state, 0, "A組", {1, 2, 4});
  load_series(*state, 1, "B,\"組\"", {3, 5, 6, 7, 9, 30, -20});
  load_series(*state, 3, "空", {});
  load_series(*state, 4, "", {99});  // absent
  summarize_present_series(*state);
  return state;
}

TEST(StatisticsList, CellsInTheTablesTextForm) {
  const auto state = summarised_sheet();
  using Cells = std::array<std::string, kStatisticsColumns>;
  // 7/3, 14/9 and sqrt(14)/3 to 15 digits; range 3, IQR 3, semi-IQR 1.5.
  EXPECT_EQ(statistics_cells(*state, 0), (Cells{"A組", "3", "2.33333333333333", "1.55555555555556",
                                                 "1.24721912892465", "1", "1", "2", "4", "4", "3", "3", "1.5",
                                                 "なし"}));
  // -20 3 5 6 7 9 30: Q1 3, Q3 9, fences -6 and 18.
  const Cells b = statistics_cells(*state, 1);
  EXPECT_EQ(b[1], "7");
  EXPECT_EQ(b[2], "5.71428571428571");
  EXPECT_EQ(b[5], "-20");
  EXPECT_EQ(b[10], "50");
  EXPECT_EQ(b[13], "2個（-20, 30）");
  EXPECT_EQ(statistics_cells(*state, 3), (Cells{"空", "0"}));

  const SeriesStatistics s = series_statistics(*state, 1);
  EXPECT_EQ(s.median.value, 6);
  EXPECT_EQ(s.interquartile_range.value, 6);
  EXPECT_EQ(s.semi_interquartile_range.value, 3);
  EXPECT_EQ(outliers_text({1, 2, 3, 4}, 2), "4個（1, 2, …）");
}

// One-decimal data whose spreads and variance were 0.899999999999999,
// 0.399999999999999 and 0.452500000000001 in doubles.
TEST(StatisticsList, FiguresOfTheDecimalsWritten) {
  auto state = std::make_unique<AnalysisState>();
  load_series(*state, 0, "A", {8.2, 8.0, 6.2, 6.4, 7.1});
  load_series(*state, 1, "B", {9.3, 8.7, 9.1, 8.9, 9.0, 8.8, 9.2, 8.6});
  load_series(*state, 2, "C", {7.6, 7.8, 7.9, 9.3});
  summarize_present_series(*state);
  EXPECT_EQ(statistics_cells(*state, 0)[12], "0.9");
  EXPECT_EQ(statistics_cells(*state, 1)[11], "0.4");
  EXPECT_EQ(statistics_cells(*state, 2)[3], "0.4525");
}

TEST(StatisticsList, TabSeparatedAndCsv) {
  const auto state = summarised_sheet();
  const std::string header =
      "系列名,個数,平均値,分散,標準偏差,最小値,第１四分位数,中央値,第３四分位数,最大値,範囲,四分位範囲,四分位偏差,外れ値";
  const std::string a = "A組,3,2.33333333333333,1.55555555555556,1.24721912892465,1,1,2,4,4,3,3,1.5,なし";
  std::string tab_header = header, tab_a = a;
  std::replace(tab_header.begin(), tab_header.end(), ',', '\t');
  std::replace(tab_a.begin(), tab_a.end(), ',', '\t');

  const std::string tsv = statistics_tsv(*state);
  EXPECT_EQ(tsv.rfind(tab_header + "\n" + tab_a + "\n\"B,\"\"組\"\"\"\t7\t", 0), 0u) << tsv;
  EXPECT_NE(tsv.find("\t2個（-20, 30）\n空\t0\t\t\t\t\t\t\t\t\t\t\t\t\n"), std::string::npos) << tsv;
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 4);

  const std::string csv = statistics_csv(*state);
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" + header + "\r\n" + a + "\r\n\"B,\"\"組\"\"\",7,", 0), 0u) << csv;
  EXPECT_NE(csv.find(",\"2個（-20, 30）\"\r\n空,0,,,,,,,,,,,,\r\n"), std::string::npos) << csv;
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

}  // namespace
}  // namespace hakohige

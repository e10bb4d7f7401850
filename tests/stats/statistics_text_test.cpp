#include "stats/statistics_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stats/statistics.h"
#include "summarised.h"

namespace hakohige {
namespace {

using test_support::load_series;

// The data set and the statistics of its series, as the list shows them.
struct Listed {
  DataSet data;
  std::vector<SeriesStatistics> statistics;

  std::array<std::string, kStatisticsColumns> cells(int k, ShownDigits digits = {}) const {
    for (std::size_t i = 0; i < data.series.size(); ++i) {
      if (data.series[i].column == k) return statistics_cells(data.series[i].name, statistics[i], digits);
    }
    return {};
  }
};

Listed listed(DataSet data) {
  Listed list{std::move(data), {}};
  for (const SeriesSummary& summary : summarize_present_series(list.data)) list.statistics.push_back(statistics_of(summary.sorted));
  return list;
}

Listed summarised_sheet() {
  DataSet data;
  load_series(data, 0, "A組", {1, 2, 4});
  load_series(data, 1, "B,\"組\"", {3, 5, 6, 7, 9, 30, -20});
  load_series(data, 3, "空", {});
  load_series(data, 4, "", {99});  // absent
  return listed(std::move(data));
}

TEST(StatisticsList, CellsInTheTablesTextForm) {
  const Listed list = summarised_sheet();
  using Cells = std::array<std::string, kStatisticsColumns>;
  // 7/3, 14/9 and sqrt(14)/3 to 15 digits; range 3, IQR 3, semi-IQR 1.5.
  EXPECT_EQ(list.cells(0), (Cells{"A組", "3", "2.33333333333333", "1.55555555555556",
                                                 "1.24721912892465", "1", "1", "2", "4", "4", "3", "3", "1.5",
                                                 "なし"}));
  // -20 3 5 6 7 9 30: Q1 3, Q3 9, fences -6 and 18.
  const Cells b = list.cells(1);
  EXPECT_EQ(b[1], "7");
  EXPECT_EQ(b[2], "5.71428571428571");
  EXPECT_EQ(b[5], "-20");
  EXPECT_EQ(b[10], "50");
  EXPECT_EQ(b[13], "2個（-20, 30）");
  EXPECT_EQ(list.cells(3), (Cells{"空", "0"}));

  const SeriesStatistics& s = list.statistics[1];
  EXPECT_EQ(s.median.value, 6);
  EXPECT_EQ(s.interquartile_range.value, 6);
  EXPECT_EQ(s.semi_interquartile_range.value, 3);
  EXPECT_EQ(outliers_text({1, 2, 3, 4}, 2), "4個（1, 2, …）");
}

// One-decimal data whose spreads and variance were 0.899999999999999,
// 0.399999999999999 and 0.452500000000001 in doubles.
TEST(StatisticsList, FiguresOfTheDecimalsWritten) {
  DataSet data;
  load_series(data, 0, "A", {8.2, 8.0, 6.2, 6.4, 7.1});
  load_series(data, 1, "B", {9.3, 8.7, 9.1, 8.9, 9.0, 8.8, 9.2, 8.6});
  load_series(data, 2, "C", {7.6, 7.8, 7.9, 9.3});
  const Listed list = listed(std::move(data));
  EXPECT_EQ(list.cells(0)[12], "0.9");
  EXPECT_EQ(list.cells(1)[11], "0.4");
  EXPECT_EQ(list.cells(2)[3], "0.4525");
}

TEST(StatisticsList, TabSeparatedAndCsv) {
  const Listed list = summarised_sheet();
  const std::string header =
      "系列名,個数,平均値,分散,標準偏差,最小値,第１四分位数,中央値,第３四分位数,最大値,範囲,四分位範囲,四分位偏差,外れ値";
  const std::string a = "A組,3,2.33333333333333,1.55555555555556,1.24721912892465,1,1,2,4,4,3,3,1.5,なし";
  std::string tab_header = header, tab_a = a;
  std::replace(tab_header.begin(), tab_header.end(), ',', '\t');
  std::replace(tab_a.begin(), tab_a.end(), ',', '\t');

  const std::string tsv = statistics_tsv(list.data, list.statistics);
  EXPECT_EQ(tsv.rfind(tab_header + "\n" + tab_a + "\n\"B,\"\"組\"\"\"\t7\t", 0), 0u) << tsv;
  EXPECT_NE(tsv.find("\t2個（-20, 30）\n空\t0\t\t\t\t\t\t\t\t\t\t\t\t\n"), std::string::npos) << tsv;
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 4);

  const std::string csv = statistics_csv(list.data, list.statistics);
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" + header + "\r\n" + a + "\r\n\"B,\"\"組\"\"\",7,", 0), 0u) << csv;
  EXPECT_NE(csv.find(",\"2個（-20, 30）\"\r\n空,0,,,,,,,,,,,,\r\n"), std::string::npos) << csv;
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

}  // namespace
}  // namespace hakohige

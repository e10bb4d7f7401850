#include "stats/correlation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_table.h"
#include "core/double_text.h"
#include "stats/linear_transform.h"
#include "stats/scatter_regions.h"

namespace hakohige {
namespace {

// A column as 欠測を除いて読む reads it: each number with its row from 2
// down, a blank (".") or a text leaving its row without a value.
Series column(int k, const std::string& cells) {
  Series series{k, CellValue::of_text("S"), {}, {}, {}};
  std::istringstream in(cells);
  int row = 2;
  for (std::string cell; in >> cell; ++row) {
    if (const std::optional<double> v = read_double(cell)) {
      series.values.push_back(*v);
      series.rows.push_back(row);
    }
  }
  return series;
}

std::optional<double> expected_number(const std::string& cell) {
  return cell == "null" ? std::nullopt : read_double(cell);
}

// The table of pairs with known answers (the command line's and the
// browser's too): every number the double nearest the exact one.
TEST(PairStatistics, KnownAnswers) {
  const auto rows = test_support::read_case_table("pairs.tsv");
  ASSERT_GT(rows.size(), 10U);
  for (const test_support::CaseRow& row : rows) {
    SCOPED_TRACE(row[0]);
    ASSERT_EQ(row.size(), 13U);
    Series x = column(0, row[1]), y = column(1, row[2]);
    if (row[3] != "-") {
      const std::size_t colon = row[3].find(':'), comma = row[3].find(',');
      const LinearTransform t{*read_double(row[3].substr(colon + 1, comma - colon - 1)),
                              *read_double(row[3].substr(comma + 1))};
      for (double& v : (row[3][0] == '1' ? x : y).values) v = transformed_value(v, t).value;
    }
    const PairedValues pairs = pair_by_row(x, y);
    const PairStatistics p = pair_statistics(pairs.x, pairs.y);
    EXPECT_EQ(p.count, std::stoi(row[4]));
    const double got[] = {p.mean_x.value,     p.mean_y.value, p.variance_x.value, p.variance_y.value,
                          p.sd_x.value,       p.sd_y.value,   p.covariance.value};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(got[i], *read_double(row[5 + i])) << "column " << 5 + i;
    EXPECT_EQ(p.correlation, expected_number(row[12]));
  }
}

TEST(PairStatistics, RowsOnlyOneSideHasAreLeftOutAndNamed) {
  const PairedValues pairs = pair_by_row(column(0, "1 2 3 . 5 6 7 8"), column(1, "4 . 6 7"));
  EXPECT_EQ(pairs.rows, (std::vector<int>{2, 4}));
  EXPECT_EQ(pairs.x, (std::vector<double>{1, 3}));
  EXPECT_EQ(pairs.y, (std::vector<double>{4, 6}));
  EXPECT_EQ(left_out_notes(pairs, 0, 1),
            (std::vector<std::string>{"B3、B6、B7 などに対応する C3、C6、C7 などがないため、5 組を除きました",
                                      "C5 に対応する B5 がないため、1 組を除きました"}));
  EXPECT_TRUE(left_out_notes(pair_by_row(column(2, "1 2"), column(3, "3 4")), 2, 3).empty());
  // One row alone: its cell and the cell it lacks.
  EXPECT_EQ(left_out_notes(pair_by_row(column(0, "1 2 3 4 5 6 7 8 9 10 11"), column(1, "1 2 3 4 5 6 7 8 9 10")), 0, 1),
            std::vector<std::string>{"B12 に対応する C12 がないため、1 組を除きました"});
}

// The deviations' table sums to what the statistics give: Σ(x − x̄)² is n s_x²
// and Σ(x − x̄)(y − ȳ) is n s_xy, on the decimals as written.
TEST(DeviationTable, SumsAndMeansAreTheStatistics) {
  const std::vector<double> x = {1.2, 2.5, 3.1, 4.8}, y = {0.3, 0.7, 0.2, 0.9};
  const DeviationTable t = deviation_table(x, y);
  ASSERT_EQ(t.rows.size(), 4U);
  EXPECT_EQ(t.rows[0].dx.value, -1.7);
  EXPECT_EQ(t.rows[0].dy.value, -0.225);
  EXPECT_EQ(t.rows[0].dxdy.value, 0.3825);
  EXPECT_EQ(t.sums.x.value, 11.6);
  EXPECT_EQ(t.sums.dx.value, 0);
  EXPECT_EQ(t.sums.dx2.value, 6.7);
  EXPECT_EQ(t.sums.dxdy.value, 0.96);
  EXPECT_EQ(t.means.dx2.value, 1.675);
  EXPECT_EQ(t.means.dxdy.value, 0.24);
}

TEST(ScatterRegions, PointsOnALineCountAsOnIt) {
  // x̄ = 2.5, ȳ = 0.5; (2.5, 0.9) lies on x = x̄.
  const std::vector<double> x = {1, 2.5, 3, 4, 2}, y = {0.2, 0.9, 0.1, 0.8, 0.5};
  const QuadrantCounts q = quadrant_counts(x, y);
  EXPECT_EQ(q.upper_right, 1);
  EXPECT_EQ(q.lower_right, 1);
  EXPECT_EQ(q.lower_left, 1);
  EXPECT_EQ(q.upper_left, 0);
  EXPECT_EQ(q.on_a_line, 2);
  // y = 0.3x: 0.9 = 0.3 × 3 exactly, which doubles make 0.8999999999999999.
  const SideCounts s = side_counts(std::vector<double>{3, 1, 2}, std::vector<double>{0.9, 0.1, 0.7}, 0.3);
  EXPECT_EQ(s.on, 1);
  EXPECT_EQ(s.below, 1);
  EXPECT_EQ(s.above, 1);
}

TEST(LinearTransform, ExactOnTheDecimalsAndWrittenAsTheTextbookDoes) {
  EXPECT_EQ(transformed_value(3, {0.1, 0.2}).value, 0.5);
  EXPECT_EQ(transformed_value(72, {-1, 100}).value, 28);
  EXPECT_EQ(transformed_value(1.15, {10, -0.5}).value, 11);
  EXPECT_EQ(transform_text({-1, 100}, "u", "y"), "u = −y + 100");
  EXPECT_EQ(transform_text({2, -3.5}, "u", "x"), "u = 2x − 3.5");
  EXPECT_EQ(transform_text({-0.5, 0}, "u", "x"), "u = −0.5x");
  EXPECT_EQ(read_transform_entries("－１", "１００").transform, (LinearTransform{-1, 100}));
  EXPECT_EQ(read_transform_entries("", "").transform, std::nullopt);
  EXPECT_EQ(read_transform_entries("2", "").transform, (LinearTransform{2, 0}));
  EXPECT_EQ(read_transform_entries("二", "").problem, "変換の a「二」は使えません。数を入れてください（空にすると 1）。");
}

}  // namespace
}  // namespace hakohige

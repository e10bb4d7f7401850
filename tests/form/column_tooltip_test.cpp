#include "form/column_tooltip.h"

#include <gtest/gtest.h>

#include <vector>

#include "summarised.h"

namespace hakohige {
namespace {

using test_support::summarised;

std::string column_tooltip(const test_support::Summarised& s, int k, ShownDigits digits = {}) {
  return hakohige::column_tooltip(s.data, s.summaries, k, digits);
}

TEST(ColumnTooltip, NamesTheSeriesAndListsCountMeanSpreadAndOutliers) {
  auto state = summarised({1, 2, 3, 4, 5, 6, 7, 8, 15});
  EXPECT_EQ(column_tooltip(state, 0), "A\n個数：9\n平均値：5.6667\n四分位範囲：5\n四分位偏差：2.5\n外れ値：15");

  state = summarised({30, -30, 1, 2, 3, 4, 5, 6, 7, 8, 20});
  EXPECT_EQ(column_tooltip(state, 0),
            "A\n個数：11\n平均値：5.0909\n四分位範囲：6\n四分位偏差：3\n外れ値：-30、20、30");

  // Outliers are values of the data and keep all their digits.
  state = summarised({1.123456, 2, 3, 4, 5, 6, 7, 8, 40.654321});
  EXPECT_EQ(column_tooltip(state, 0),
            "A\n個数：9\n平均値：8.5309\n四分位範囲：5\n四分位偏差：2.5\n外れ値：40.654321");

  state = summarised({1, 2, 3, 4});
  EXPECT_EQ(column_tooltip(state, 0), "A\n個数：4\n平均値：2.5\n四分位範囲：2\n四分位偏差：1\n外れ値：なし");

  state = summarised({});
  EXPECT_EQ(column_tooltip(state, 0), "A\n個数：0\n平均値：なし\n四分位範囲：なし\n四分位偏差：なし\n外れ値：なし");

  EXPECT_EQ(column_tooltip(state, 1), "");  // absent
}

// With 「表示する桁」 the derived values round half up on their exact value
// and keep every decimal asked for; the outliers stay as written.
TEST(ColumnTooltip, DerivedValuesAsTheDigitsChosen) {
  // Q1 1, Q3 3.675: IQR 2.675, whose double lies below it.
  const auto state = summarised({3.675, 3.675, 3.675, 3.675, 1, 1, 1, 1, 12.5});
  EXPECT_EQ(column_tooltip(state, 0, {2}),
            "A\n個数：9\n平均値：3.47\n四分位範囲：2.68\n四分位偏差：1.34\n外れ値：12.5");
  EXPECT_EQ(column_tooltip(state, 0, {1}),
            "A\n個数：9\n平均値：3.5\n四分位範囲：2.7\n四分位偏差：1.3\n外れ値：12.5");
}

TEST(ColumnTooltip, DerivedValuesHaveAtMostFourDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {37.1111111111111, "37.1111"}, {2.5, "2.5"},       {2, "2"},         {0.00004, "0"},
      {-0.00004, "0"},               {-1.23456, "-1.2346"}, {1234567.89, "1234567.89"},
      {0.99999, "1"},                {1e20, "1E+20"},
  };
  for (const auto& c : cases) EXPECT_EQ(derived_value_text(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace hakohige

#include "form/column_tooltip.h"

#include <gtest/gtest.h>

#include <vector>

#include "summarised.h"

namespace hakohige {
namespace {

using test_support::summarised;

TEST(ColumnTooltip, ListsCountMeanSpreadAndOutliers) {
  auto state = summarised({1, 2, 3, 4, 5, 6, 7, 8, 15});
  EXPECT_EQ(column_tooltip(*state, 0),
            "個数：9\n平均値：5.66666666666667\n四分位範囲：5\n四分位偏差：2.5\n外れ値：15");

  state = summarised({30, -30, 1, 2, 3, 4, 5, 6, 7, 8, 20});
  EXPECT_EQ(column_tooltip(*state, 0),
            "個数：11\n平均値：5.09090909090909\n四分位範囲：6\n四分位偏差：3\n外れ値：-30、20、30");

  state = summarised({1, 2, 3, 4});
  EXPECT_EQ(column_tooltip(*state, 0), "個数：4\n平均値：2.5\n四分位範囲：2\n四分位偏差：1\n外れ値：なし");

  state = summarised({});
  EXPECT_EQ(column_tooltip(*state, 0), "個数：0\n平均値：なし\n四分位範囲：なし\n四分位偏差：なし\n外れ値：なし");

  EXPECT_EQ(column_tooltip(*state, 1), "");  // absent
}

}  // namespace
}  // namespace hakohige

#include "figures/figure_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace hakohige {
namespace {

TEST(FigureLayout, ColumnUnderX) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, width;
    int column;
  };
  const Case cases[] = {
      {1800, 14600, 0},      {1799.9, 14600, -1}, {2799.9, 14600, 0}, {2800, 14600, 1},
      {13799.9, 14600, 11},  {13800, 14600, -1},  {-500, 14600, -1},  {7007, 15200, 5},
      {1800, 0, -1},         {1800, -14600, -1},  {nan, 14600, -1},   {1800, nan, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " on " << c.width);
    EXPECT_EQ(column_at(c.x, c.width), c.column);
  }
}

}  // namespace
}  // namespace hakohige

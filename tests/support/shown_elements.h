#pragma once

// The elements a figure shows, for the tests that check its geometry.

#include <gtest/gtest.h>

#include <vector>

#include "canvas/surface.h"

namespace hakohige::test_support {

// The visible items of an array, in index order.
template <typename Element>
std::vector<Element> shown(const ElementArray<Element>& array) {
  std::vector<Element> found;
  for (int i = 0; i < array.size(); ++i) {
    if (array.exists(i) && array[i].Visible) found.push_back(array[i]);
  }
  return found;
}

inline void expect_line(const LineElement& line, float x1, float y1, float x2, float y2) {
  EXPECT_EQ(line.X1, x1);
  EXPECT_EQ(line.Y1, y1);
  EXPECT_EQ(line.X2, x2);
  EXPECT_EQ(line.Y2, y2);
}

}  // namespace hakohige::test_support

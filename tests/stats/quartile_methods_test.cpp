/*
 * Computes quartiles by four definitions for growing prefixes of one list and compares each pair
 * with exact expected doubles. The prefix is sorted with SortSeries first, then quartile_methods
 * returns all four results together, or nothing for an empty list.
 */
#include "stats/quartile_methods.h"

#include <gtest/gtest.h>

#include <vector>

#include "stats/quartiles.h"

namespace hakohige {
namespace {

struct Pair {
  double lower, upper;
};

// The first n of these values, sorted: each method's Q1 and Q3 as Python's
// fractions give them from its definition, then the nearest double.
TEST(QuartileMethods, MatchTheirDefinitionsForOneToThirteenValues) {
  const std::vector<double> values = {7.3, 2.1, 9.8, 4.4, 6.05, 3.3, 8.15, 5.5, 1.7, 6.6, 2.9, 7.75, 4.0};
  struct Case {
    int n;
    Pair textbook, inclusive, hinges;
    // Empty for one and two values: the exclusive position (n + 1) / 4 is then below 1, before the
    // first value. At n = 3 it is exactly 1.
    std::optional<Pair> exclusive;
  };
  // For n = 4 the sorted values are 2.1, 4.4, 7.3, 9.8. The textbook Q1 is the lower half's
  // median, 3.25; inclusive reads position 1.75, giving 3.825; exclusive reads position 1.25,
  // giving 2.675. Textbook and hinges part at odd counts, where only the hinges keep the median in
  // both halves: 3.25 against 4.4 for n = 5.
  const Case cases[] = {
      {1, {7.3, 7.3}, {7.3, 7.3}, {7.3, 7.3}, std::nullopt},
      {2, {2.1, 7.3}, {3.4, 6.0}, {2.1, 7.3}, std::nullopt},
      {3, {2.1, 9.8}, {4.7, 8.55}, {4.7, 8.55}, Pair{2.1, 9.8}},
      {4, {3.25, 8.55}, {3.825, 7.925}, {3.25, 8.55}, Pair{2.675, 9.175}},
      {5, {3.25, 8.55}, {4.4, 7.3}, {4.4, 7.3}, Pair{3.25, 8.55}},
      {6, {3.3, 7.3}, {3.575, 6.9875}, {3.3, 7.3}, Pair{3.0, 7.925}},
      {7, {3.3, 8.15}, {3.85, 7.725}, {3.85, 7.725}, Pair{3.3, 8.15}},
      {8, {3.85, 7.725}, {4.125, 7.5125}, {3.85, 7.725}, Pair{3.575, 7.9375}},
      {9, {2.7, 7.725}, {3.3, 7.3}, {3.3, 7.3}, Pair{2.7, 7.725}},
      {10, {3.3, 7.3}, {3.575, 7.125}, {3.3, 7.3}, Pair{3.0, 7.5125}},
      {11, {2.9, 7.3}, {3.1, 6.95}, {3.1, 6.95}, Pair{2.9, 7.3}},
      {12, {3.1, 7.525}, {3.2, 7.4125}, {3.1, 7.525}, Pair{3.0, 7.6375}},
      {13, {3.1, 7.525}, {3.3, 7.3}, {3.3, 7.3}, Pair{3.1, 7.525}},
  };
  const auto expect_pair = [](const QuartilePair& got, const Pair& want) {
    EXPECT_EQ(got.lower.value, want.lower);
    EXPECT_EQ(got.upper.value, want.upper);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<double> sorted = SortSeries(std::vector<double>(values.begin(), values.begin() + c.n));
    const std::optional<QuartileMethods> methods = quartile_methods(sorted);
    ASSERT_TRUE(methods);
    expect_pair(methods->textbook, c.textbook);
    expect_pair(methods->inclusive, c.inclusive);
    expect_pair(methods->hinges, c.hinges);
    // Once both sides agree on whether the pair exists, testing the expected one is enough to
    // dereference the computed one.
    ASSERT_EQ(methods->exclusive.has_value(), c.exclusive.has_value());
    if (c.exclusive) expect_pair(*methods->exclusive, *c.exclusive);
  }
  EXPECT_FALSE(quartile_methods({}));
}

}  // namespace
}  // namespace hakohige

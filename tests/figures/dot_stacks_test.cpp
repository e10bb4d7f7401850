#include "figures/dot_stacks.h"

#include <gtest/gtest.h>

#include <vector>

namespace hakohige {
namespace {

struct Stack {
  double position;
  int first, count;
  bool operator==(const Stack&) const = default;
};

std::vector<Stack> stacked(const std::vector<double>& sorted, double diameter) {
  std::vector<Stack> out;
  for (const DotStack& s : stack_dots(sorted, diameter)) out.push_back({s.position, s.first, s.count});
  return out;
}

void PrintTo(const Stack& s, std::ostream* os) { *os << "{" << s.position << ", " << s.first << ", " << s.count << "}"; }

TEST(DotStacks, EqualAndCloseValuesShareAStack) {
  struct Case {
    const char* what;
    std::vector<double> sorted;
    double diameter;
    std::vector<Stack> stacks;
  };
  const Case cases[] = {
      {"equal values stack at their value", {3, 3, 3, 5, 7, 7}, 1, {{3, 0, 3}, {5, 3, 1}, {7, 4, 2}}},
      {"equal values stack even with no diameter", {2, 2}, 0, {{2, 0, 2}}},
      {"closer than a diameter: one stack in their middle", {10, 10.5, 12}, 1, {{10.25, 0, 2}, {12, 2, 1}}},
      {"a diameter apart: stacks of their own", {1, 2, 3}, 1, {{1, 0, 1}, {2, 1, 1}, {3, 2, 1}}},
      // A chain of close values does not become one tall stack, and no stack
      // comes nearer than a diameter to the one before it.
      {"a chain", {0, 0.6, 1.2, 1.8}, 1, {{0.3, 0, 2}, {1.5, 2, 2}}},
      {"pushed right to keep a diameter", {0, 0.9, 1.0}, 1, {{0.45, 0, 2}, {1.45, 2, 1}}},
      {"nothing", {}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(stacked(c.sorted, c.diameter), c.stacks);
  }
}

}  // namespace
}  // namespace hakohige

#pragma once

#include <span>
#include <vector>

namespace hakohige {

// One stack of a dot plot: values[first] to values[first + count - 1] of
// the sorted values, drawn one above the other at `position`.
struct DotStack {
  double position = 0;
  int first = 0;
  int count = 0;
};

// Stacks the ascending values so that dots of that diameter (in units of
// the values) never overlap, without any randomness: equal values share a
// stack at their value; a stack takes every value less than a diameter
// above its first one and stands in the middle of its values, moved right
// only as far as it must to keep a diameter from the stack before it (so
// it stays within a diameter of its first value). A diameter of 0 stacks
// equal values only, each stack at its value.
std::vector<DotStack> stack_dots(std::span<const double> sorted, double diameter);

}  // namespace hakohige

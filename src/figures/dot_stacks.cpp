#include "figures/dot_stacks.h"

#include <algorithm>
#include <cstddef>

namespace hakohige {

std::vector<DotStack> stack_dots(std::span<const double> sorted, double diameter) {
  std::vector<DotStack> stacks;
  std::size_t i = 0;
  while (i < sorted.size()) {
    const double first = sorted[i];
    std::size_t end = i + 1;
    while (end < sorted.size() && (sorted[end] == first || sorted[end] - first < diameter)) ++end;
    double position = (first + sorted[end - 1]) / 2;
    if (!stacks.empty()) position = std::max(position, stacks.back().position + diameter);
    stacks.push_back({position, static_cast<int>(i), static_cast<int>(end - i)});
    i = end;
  }
  return stacks;
}

}  // namespace hakohige

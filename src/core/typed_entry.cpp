#include "core/typed_entry.h"

#include <algorithm>
#include <cmath>

#include "core/cell_value.h"

namespace hakohige {

bool typed_nothing(std::string_view typed) {
  const std::string folded = fold_number_characters(typed);
  return std::all_of(folded.begin(), folded.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

std::optional<double> typed_number(std::string_view typed) {
  const std::optional<NumberReading> reading = read_leading_number(typed);
  if (!reading || !reading->found || !reading->whole) return std::nullopt;
  return reading->value;
}

std::optional<int> typed_whole_number(std::string_view typed, int lowest, int highest) {
  const std::optional<double> number = typed_number(typed);
  if (!number || *number != std::floor(*number) || *number < lowest || *number > highest) return std::nullopt;
  return static_cast<int>(*number);
}

}  // namespace hakohige

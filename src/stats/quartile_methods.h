#pragma once

#include <optional>
#include <span>

#include "stats/written_decimal.h"

namespace hakohige {

// Q1 and Q3 by one way of finding them.
struct QuartilePair {
  Computed lower, upper;
};

// The quartiles of sorted values as other tools find them, beside the
// textbook's (the medians of the halves, the median of an odd count in
// neither). Position h counts from 1; a position between two values takes
// the value that far between them (x⌊h⌋ + (h − ⌊h⌋)(x⌊h⌋+1 − x⌊h⌋)).
//  - inclusive (a spreadsheet's QUARTILE and QUARTILE.INC): h = 1 + (N − 1)p;
//  - exclusive (QUARTILE.EXC): h = (N + 1)p, undefined unless 1 <= h <= N
//    for both, that is for N >= 3;
//  - hinges: the medians of the halves, the median of an odd count in
//    both; one value is its own quartile.
// All on the decimals as written, then the nearest double; none for no
// values.
struct QuartileMethods {
  QuartilePair textbook, inclusive, hinges;
  std::optional<QuartilePair> exclusive;
};
std::optional<QuartileMethods> quartile_methods(std::span<const double> sorted);

// The smallest count for which the exclusive method has quartiles.
inline constexpr int kExclusiveLeastCount = 3;

}  // namespace hakohige

#include "stats/quartile_positions.h"

namespace hakohige {

namespace {

// The middle of a range: one position for an odd size, two for an even.
PositionRange middle_of(const PositionRange& range) {
  const int n = range.size();
  const int upper_middle = range.first + n / 2;
  return n % 2 == 0 ? PositionRange{upper_middle - 1, upper_middle} : PositionRange{upper_middle, upper_middle};
}

}  // namespace

QuartilePositions quartile_positions(int count) {
  QuartilePositions p;
  if (count <= 0) return p;
  p.count = count;
  p.median = middle_of({1, count});
  if (count == 1) {
    p.lower_quartile = p.upper_quartile = p.median;
    return p;
  }
  p.half = count / 2;  // (N - 1) / 2 for an odd N
  p.lower_half = {1, p.half};
  p.upper_half = {count - p.half + 1, count};
  p.lower_quartile = middle_of(p.lower_half);
  p.upper_quartile = middle_of(p.upper_half);
  return p;
}

}  // namespace hakohige

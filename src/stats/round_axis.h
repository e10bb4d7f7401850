#pragma once

#include <cstdint>

namespace hakohige {

// An axis a class reads at a glance: ticks at the multiples of a step of
// 1, 2 or 5 × 10^k (0.02 and 2000 as well as 5), from the multiple at or
// below the smallest value to the one at or above the largest, in 4 to 10
// intervals. Scores from 0 start at 0, a test of 100 points ends at 100.
// Each tick is a decimal, (first + i) × step; as a double it is the one
// nearest that decimal, so 0.3 reads 0.3 and not 0.30000000000000004.
struct RoundAxis {
  std::int64_t first = 0;  // the bottom tick is first × step
  int intervals = 10;
  int mantissa = 1;        // the step is mantissa × 10^exponent
  int exponent = 0;

  double step() const;
  double tick(int i) const;  // 0 is the bottom, intervals the top
  double bottom() const { return tick(0); }
  double top() const { return tick(intervals); }
  // The places after the point that every tick needs.
  int decimals() const { return exponent < 0 ? -exponent : 0; }
};

// The round axis for values from minimum to maximum. All equal values get
// four intervals around them. Values so far apart or so large that no
// round step keeps the ticks finite get the widest axis that still does.
RoundAxis round_axis(double minimum, double maximum);

}  // namespace hakohige

#pragma once

#include <array>

#include "stats/summary.h"

namespace hakohige {

// The candidate axis steps, StepIndex 1 to 12.
inline constexpr std::array<int, 12> kStepTable = {1, 2, 3, 4, 5, 10, 20, 50, 100, 1000, 5000, 10000};

// Chooses the common value axis from the minima and maxima of the
// summaries with values. Always gives 1 <= IntervalCount <= 10, AxisTop >
// AxisBottom and finite ticks for finite data. Where no step of the
// sequence reaches the smallest value with such ticks, ten even intervals
// of another step do; only values spread wider than the largest double lie
// partly below the axis.
AxisChoice ScaleValueAxis(const Summaries& summaries);

// The rounding of the axis top by the band its value lies in.
double round_axis_top(double largest);

}  // namespace hakohige

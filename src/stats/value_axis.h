#pragma once

#include "core/analysis_state.h"

namespace hakohige {

// The step and interval count that the figure draws with; they are not
// kept in the analysis state.
struct AxisChoice {
  double AxisStep = 1;  // beyond the step table the steps exceed 16 bits
  int IntervalCount = 10;
};

// Chooses the common value axis from the minima and maxima of the present
// series with a summary: writes AxisTop, AxisBottom and StepIndex. Always
// gives 1 <= IntervalCount <= 10, AxisTop > AxisBottom and finite ticks for
// finite data. Where no step of the sequence reaches the smallest value with
// such ticks, ten even intervals of another step do; only values spread
// wider than the largest double lie partly below the axis.
AxisChoice ScaleValueAxis(AnalysisState& state);

// The rounding of the axis top by the band its value lies in.
double round_axis_top(double largest);

}  // namespace hakohige

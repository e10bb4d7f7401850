#include "stats/value_axis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hakohige {

double round_axis_top(double top) {
  // Every band rounds towards +infinity, so the top is never below the
  // largest value (the negative bands included).
  if (top >= 1000) {
    if (top != std::floor(top / 1000) * 1000) top = std::floor(top / 1000 + 1) * 1000;
  } else if (top >= 50) {
    top = std::floor(top / 10 + 1) * 10;
  } else if (top > -50) {
    top = std::floor(top + 1);
  } else if (top > -1000) {
    top = std::ceil(top / 10) * 10;
  } else {
    top = std::ceil(top / 1000) * 1000;
  }
  return top;
}

namespace {

// Steps after the table's last entry: 20000, 50000, 100000, 200000, ...
double step_beyond_table(int index) {
  static constexpr double kPattern[] = {2, 5, 10};
  const int past = index - (kStepSlots - 1) - 1;  // 0 for the first step past the table
  return 10000.0 * kPattern[past % 3] * std::pow(10.0, past / 3);
}

double interval_quotient(double top, double bottom, double step) {
  const double range = top - bottom;
  if (std::isfinite(range)) return range / step;
  return top / step - bottom / step;  // a range beyond the doubles' limit
}

}  // namespace

AxisChoice ScaleValueAxis(AnalysisState& state) {
  bool any = false;
  for (int k = 0; k < kSeriesSlots; ++k) {
    const auto s = static_cast<std::size_t>(k);
    if (!is_present(state, k) || !state.HasSummary[s]) continue;
    if (!any) {
      state.AxisBottom = state.MinValue[s];
      state.AxisTop = state.MaxValue[s];
      any = true;
    } else {
      state.AxisBottom = std::min(state.AxisBottom, state.MinValue[s]);
      state.AxisTop = std::max(state.AxisTop, state.MaxValue[s]);
    }
  }
  if (!any) {
    // Nothing to plot: an empty axis from 0 to 10.
    state.AxisTop = 10;
    state.AxisBottom = 0;
    state.StepIndex = 1;
    return {1, 10};
  }

  const double rounded = round_axis_top(state.AxisTop);
  if (std::isfinite(rounded)) state.AxisTop = rounded;

  AxisChoice choice;
  for (state.StepIndex = 1;; ++state.StepIndex) {
    const double step = state.StepIndex < kStepSlots
                            ? static_cast<double>(state.StepTable[static_cast<std::size_t>(state.StepIndex)])
                            : step_beyond_table(state.StepIndex);
    const double n = std::floor(interval_quotient(state.AxisTop, state.AxisBottom, step) + 0.9);
    // At least one interval, and one that the doubles can still tell from
    // the top (a step of 1 vanishes below a top of 1E300).
    const int intervals = static_cast<int>(std::clamp(n, 1.0, 10.0));
    const bool fits = n <= 10 && state.AxisTop - intervals * step < state.AxisTop;
    if (fits || !std::isfinite(step)) {
      choice.AxisStep = step;
      choice.IntervalCount = intervals;
      break;
    }
  }
  state.AxisBottom = state.AxisTop - choice.IntervalCount * choice.AxisStep;
  return choice;
}

}  // namespace hakohige

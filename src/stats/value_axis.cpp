#include "stats/value_axis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace hakohige {

double round_axis_top(double largest) {
  // Every band rounds towards +infinity, so the top is never below the
  // largest value (the negative bands included).
  double top = largest;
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
  // Near the largest double, top / 1000 loses digits: the rounding could
  // land below the value or past the doubles' range. The value is the top then.
  if (!std::isfinite(top) || top < largest) return largest;
  return top;
}

namespace {

constexpr int kTableSteps = static_cast<int>(kStepTable.size());

// Steps after the table's last entry: 20000, 50000, 100000, 200000, ...
double step_beyond_table(int index) {
  static constexpr double kPattern[] = {2, 5, 10};
  const int past = index - kTableSteps - 1;  // 0 for the first step past the table
  return 10000.0 * kPattern[past % 3] * std::pow(10.0, past / 3);
}

// The step of index 1, 2, ...
double step_at(int index) {
  if (index <= kTableSteps) return kStepTable[static_cast<std::size_t>(index - 1)];
  return step_beyond_table(index);
}

// The most intervals of step, up to `intervals`, whose lowest tick is a
// finite number; 0 when not even one is.
int finite_intervals(double top, double step, int intervals) {
  while (intervals > 0 && !std::isfinite(top - intervals * step)) --intervals;
  return intervals;
}

// Ten even intervals from the top down to the smallest value, where no
// step of the sequence reaches it with ticks the doubles can hold (0 and
// 1.7E308: 9 × 2E307 is past the largest double, 8 × 2E307 stops at 1E307).
// The step is the tenth of the range, moved up to the next double until
// the lowest tick is at or below the value. None when the range itself is
// past the doubles.
struct EvenIntervals {
  double step;
  int intervals;
};

std::optional<EvenIntervals> even_intervals(double top, double smallest) {
  constexpr int kIntervals = 10;
  const double range = top - smallest;
  if (!std::isfinite(range) || !(range > 0)) return std::nullopt;
  double step = range / kIntervals;
  while (std::isfinite(kIntervals * step) && top - kIntervals * step > smallest) {
    step = std::nextafter(step, std::numeric_limits<double>::infinity());
  }
  if (!std::isfinite(kIntervals * step)) return std::nullopt;
  return EvenIntervals{step, kIntervals};
}

double interval_quotient(double top, double bottom, double step) {
  const double range = top - bottom;
  if (std::isfinite(range)) return range / step;
  return top / step - bottom / step;  // a range beyond the doubles' limit
}

}  // namespace

AxisChoice ScaleValueAxis(const Summaries& summaries) {
  AxisChoice axis;
  bool any = false;
  for (const SeriesSummary& summary : summaries) {
    if (!summary.has_values()) continue;
    if (!any) {
      axis.AxisBottom = summary.five.minimum.value;
      axis.AxisTop = summary.five.maximum.value;
      any = true;
    } else {
      axis.AxisBottom = std::min(axis.AxisBottom, summary.five.minimum.value);
      axis.AxisTop = std::max(axis.AxisTop, summary.five.maximum.value);
    }
  }
  if (!any) return {10, 0, 1, 10, 1};  // nothing to plot: an empty axis from 0 to 10

  const double top = round_axis_top(axis.AxisTop);
  const double smallest = axis.AxisBottom;
  axis.AxisTop = top;
  // Of the steps that fit but whose lowest tick lies past the doubles'
  // range, the one that reaches lowest with the intervals that stay finite.
  struct Truncated {
    double step;
    int intervals;
    int step_index;
    double bottom;
  };
  std::optional<Truncated> truncated;
  for (int step_index = 1;; ++step_index) {
    const double step = step_at(step_index);
    const double n = std::floor(interval_quotient(top, smallest, step) + 0.9);
    // At least one interval, and one that the doubles can still tell from
    // the top (a step of 1 vanishes below a top of 1E300).
    const int intervals = static_cast<int>(std::clamp(n, 1.0, 10.0));
    const double lowest = top - intervals * step;  // as the figure labels it
    if (n <= 10 && lowest < top) {
      if (std::isfinite(lowest)) {
        axis.AxisStep = step;
        axis.IntervalCount = intervals;
        axis.StepIndex = step_index;
        break;
      }
      const int kept = finite_intervals(top, step, intervals);
      if (kept > 0 && (!truncated || top - kept * step < truncated->bottom)) {
        truncated = Truncated{step, kept, step_index, top - kept * step};
      }
    }
    if (!std::isfinite(top - step)) {
      // Every further step ends past the doubles. Ten even intervals still
      // reach the smallest value when the range is a double; past that, no
      // finite axis does, and those values lie below the axis.
      axis.StepIndex = step_index;
      if (const std::optional<EvenIntervals> even = even_intervals(top, smallest)) {
        axis.AxisStep = even->step;
        axis.IntervalCount = even->intervals;
      } else if (truncated) {
        axis.AxisStep = truncated->step;
        axis.IntervalCount = truncated->intervals;
        axis.StepIndex = truncated->step_index;
      } else {
        // A top at the lowest double leaves no room below it: the axis
        // reaches one step up from there instead.
        axis.AxisStep = step;
        axis.IntervalCount = 1;
        axis.AxisTop = top + step;
      }
      break;
    }
  }
  axis.AxisBottom = axis.AxisTop - axis.IntervalCount * axis.AxisStep;
  return axis;
}

}  // namespace hakohige

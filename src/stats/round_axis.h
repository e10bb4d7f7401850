#pragma once

#include "stats/summary.h"

namespace hakohige {

// The RoundAxis of summary.h, chosen.

// The round axis for values from minimum to maximum. All equal values get
// four intervals around them. Values so far apart or so large that no
// round step keeps the ticks finite get the widest axis that still does.
// No step is finer than 10^finest_exponent: where the values need a finer
// one for four intervals, the axis goes on a step below and above in turn
// until it has four.
RoundAxis round_axis(double minimum, double maximum, int finest_exponent = -400);

// The round axis of every value of the summaries, no step finer than the
// places the values are written with (whole numbers: 1), so that a
// histogram of scores has no class between two scores; that of 0 to 10
// when no series has values.
RoundAxis round_axis_of(const Summaries& summaries);

// The round axis as the box plot takes an axis: its top, bottom, step and
// intervals (StepIndex 0: no step of the table).
AxisChoice axis_choice(const RoundAxis& axis);

// A scale beside a bar chart: ticks from 0 at a round step, no more than
// `most_intervals` of them up to `largest` (the top tick at or below it),
// at least one. A step of 1 at least where `whole` (counts).
RoundAxis scale_ticks(double largest, int most_intervals, bool whole);

}  // namespace hakohige

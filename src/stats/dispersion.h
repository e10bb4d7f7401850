#pragma once

#include <span>

#include "core/analysis_state.h"

namespace hakohige {

// Mean and spread of a set of values, as 数学I defines them: the variance is
// the mean of the squared deviations from the mean (divided by the count,
// not by one less), the standard deviation its square root.
struct Dispersion {
  double mean = 0;
  double variance = 0;
  double standard_deviation = 0;
};

// The mean in a compensated sum, so that it is the mean of the values
// rounded about once, whatever their count; values whose sum passes the
// largest double still give it. No values give 0.
double mean_of(std::span<const double> values);

// Two passes with compensated sums, the second corrected by the sum of the
// deviations, so that values far from 0 keep every digit of their spread
// (1E9+4, 1E9+7, 1E9+13, 1E9+16 give 22.5 exactly). No values give zeros.
// A variance beyond the doubles is infinite; its square root stays finite.
Dispersion dispersion_of(std::span<const double> values);

// The dispersion of series k after the summary; zeros for a series without
// a summary.
Dispersion series_dispersion(const AnalysisState& state, int k);

}  // namespace hakohige

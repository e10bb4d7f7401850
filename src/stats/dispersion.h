#pragma once

#include <span>

#include "stats/written_decimal.h"

namespace hakohige {

// Mean and spread of a set of values, as 数学I defines them: the variance is
// the mean of the squared deviations from the mean (divided by the count,
// not by one less), the standard deviation its square root.
struct Dispersion {
  Computed mean;
  Computed variance;
  Computed standard_deviation;  // never exact: the square root of the variance's double
};

// On the decimals as written, the mean and the variance are exact
// fractions, sum / n and (n Σx² − (Σx)²) / n², and each is the double
// nearest it: 7.6, 7.8, 7.9, 9.3 have the variance 0.4525, not the
// 0.4525000000000005 of doubles. Values that do not fit one scale take the
// doubles, in compensated sums and two passes (see dispersion.cpp). No
// values give zeros. A variance beyond the doubles is infinite; its square
// root stays finite.
Dispersion dispersion_of(std::span<const double> values);

}  // namespace hakohige

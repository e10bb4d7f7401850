#pragma once

#include "stats/summary.h"

namespace hakohige {

// Where the median and the quartiles of N sorted values are taken from.
QuartilePositions quartile_positions(int count);

}  // namespace hakohige

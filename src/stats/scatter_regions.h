#pragma once

// The points of a scatter plot counted in the regions its lines part: the
// four quadrants of the mean lines, and either side of a line through the
// origin. Each side is decided exactly on the decimals as written, so that
// a point on a line counts as on it.

#include <span>

#include "stats/pair_results.h"

namespace hakohige {

// The points in each quadrant of the mean lines (see pair_results.h).
QuadrantCounts quadrant_counts(std::span<const double> x, std::span<const double> y);

// The points either side of y = k x (see pair_results.h).
SideCounts side_counts(std::span<const double> x, std::span<const double> y, double k);

}  // namespace hakohige

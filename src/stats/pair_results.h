#pragma once

// What the statistics of two variables give, as plain values: the pair's
// statistics, the table of deviations and the points counted in the
// regions of a scatter plot's lines. The figures are drawn from these.

#include <optional>
#include <vector>

#include "stats/written_decimal.h"

namespace hakohige {

// The statistics of n pairs as 数学I defines them, each divided by n: the
// means, the variances and the covariance are exact fractions on the
// decimals as written, each the double nearest it (a finite decimal shows
// as that decimal); the standard deviations the square roots of the
// variances' doubles, as the statistics list has them. The correlation
// r = s_xy / (s_x s_y) is the double nearest the exact quotient's root
// (see correlation.cpp); none where a standard deviation is 0 or there
// are no pairs. Values that do not fit one scale take the doubles.
struct PairStatistics {
  int count = 0;
  Computed mean_x, mean_y;
  Computed variance_x, variance_y;
  Computed sd_x, sd_y;
  Computed covariance;
  std::optional<double> correlation;
};

// The table a student fills in to find r: for each pair the deviations
// from the means, their squares and their product, exact where the values
// fit one scale; then each column's sum and mean.
struct DeviationRow {
  Computed x, y;  // in a row the values themselves
  Computed dx, dy, dx2, dy2, dxdy;
};
struct DeviationTable {
  std::vector<DeviationRow> rows;
  DeviationRow sums;   // Σx, Σy, Σ(x − x̄), …
  DeviationRow means;  // each sum over n
};

// About x = x̄ and y = ȳ: 右上 is x > x̄ and y > ȳ, and so on round; a point
// on either line is in none of them.
struct QuadrantCounts {
  int upper_right = 0, upper_left = 0, lower_left = 0, lower_right = 0;
  int on_a_line = 0;
};

// About y = k x: above is y > k x.
struct SideCounts {
  int above = 0, below = 0, on = 0;
};

}  // namespace hakohige

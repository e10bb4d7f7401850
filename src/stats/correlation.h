#pragma once

// Two series read together: the pairs that rows give, the covariance and
// the correlation coefficient of 数学I, and how a student finds r by hand.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "stats/pair_results.h"

namespace hakohige {

// Two series read row by row: the value in row r of one goes with row r
// of the other. Rows where only one has a value are left out.
struct PairedValues {
  std::vector<double> x, y;  // the rows both have, in sheet order
  std::vector<int> rows;     // the row of pair i
  std::vector<int> x_only;   // rows where x has a value and y none
  std::vector<int> y_only;   // and the other way round
};
PairedValues pair_by_row(const Series& x, const Series& y);

// What the pairing left out, one sentence per side that lost rows:
// 「B12 に対応する C12 がないため、1 組を除きました」; more than three cells
// are named by the first three and 「など」.
std::vector<std::string> left_out_notes(const PairedValues& pairs, int x_column, int y_column);

// The statistics of n pairs (see pair_results.h).
PairStatistics pair_statistics(std::span<const double> x, std::span<const double> y);

// The table a student fills in to find r (see pair_results.h).
DeviationTable deviation_table(std::span<const double> x, std::span<const double> y);

}  // namespace hakohige

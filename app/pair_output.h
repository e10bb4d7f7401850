#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "core/data_set.h"
#include "stats/correlation.h"
#include "stats/shown_digits.h"

namespace hakohige {

// The pair's statistics as --pair writes them. Tab-separated: one line
// per quantity, its key (those of the JSON) and its value, after the
// names of x and y; the numbers in the table's text form or rounded as
// `digits` says, a correlation that has none blank. JSON: one object with
// the keys n, mean_x, mean_y, variance_x, variance_y, sd_x, sd_y,
// covariance, correlation (null where a standard deviation is 0), each in
// its shortest round-trip form, the names as x and y, and the rows left
// out as "notes".
std::string pair_tsv(const Series& x, const Series& y, const PairStatistics& p, ShownDigits digits = {});
std::string pair_json(const Series& x, const Series& y, const PairStatistics& p, const std::vector<std::string>& notes);

// Why --transform cannot be carried out on this data: a series it names
// that the sheet has not. Empty where every one is there.
std::string transform_problem(const Options& options, const DataSet& data);

// --pair: reads the sheet, transforms it, pairs the two series row by row
// and writes their statistics; the load's notes and the rows left out go
// to standard error, as --summary's do. Returns the exit code.
int run_pair(const Options& options);

}  // namespace hakohige

#pragma once

#include <string>

#include "core/analysis_state.h"
#include "stats/shown_digits.h"

namespace hakohige {

// The statistics list of every present series as text to hand on: a header
// line, then one line per series, the cells of statistics_cells() as the setting shows them.

// Tab-separated, for the clipboard: a spreadsheet pastes it into cells. A
// cell holding a tab, a line break or a double quote is quoted as in CSV.
std::string statistics_tsv(const AnalysisState& state, ShownDigits digits = {});

// A CSV file (RFC 4180: comma-separated, CRLF line ends, a cell holding a
// comma, a double quote or a line break in double quotes with its quotes
// doubled), in UTF-8 with a byte-order mark, so that a spreadsheet opens
// the Japanese text as such.
std::string statistics_csv(const AnalysisState& state, ShownDigits digits = {});

}  // namespace hakohige

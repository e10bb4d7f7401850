#pragma once

#include <string>

#include "canvas/pictures.h"
#include "shell/analysis_state.h"

namespace hakohige {

// The summary stage on Picture2: shows and clears the surface, places the
// 13 vertical and 5 horizontal table lines, prints the row captions and the
// unit, then sorts and summarises every present series in index order and
// prints its name and five numbers into its column. The caller enables the
// box-plot button afterwards.
//
// A present series without values gets its name and five blank cells.
void DrawSummaryTable(AnalysisState& state, TablePicture& picture);

// The unit as both figures print it: its text form in parentheses, "()"
// for an empty cell and "(100)" for a cell holding the number 100.
std::string unit_text(const CellValue& unit);

}  // namespace hakohige

#pragma once

#include "core/analysis_state.h"
#include "figures/pictures.h"

namespace hakohige {

// The summary stage on Picture2: shows and clears the surface, places the
// 13 vertical and 5 horizontal table lines, prints the row captions and the
// unit, then sorts and summarises every present series in index order and
// prints its name and five numbers into its column. The caller enables the
// box-plot button afterwards.
//
// A present series without values gets its name and five blank cells.
void DrawSummaryTable(AnalysisState& state, TablePicture& picture);

}  // namespace hakohige

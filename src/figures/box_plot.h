#pragma once

#include "core/analysis_state.h"
#include "figures/pictures.h"
#include "stats/value_axis.h"

namespace hakohige {

// Additions to the classic figure, all off by default; with both off the
// figure is exactly the classic one.
struct PlotExtras {
  bool outliers = false;  // circles for outliers; whiskers end at the last value that is none
  bool mean = false;      // a plus sign at every series mean
};

// The box-plot stage on Picture3, with the axis that ScaleValueAxis just
// chose: shows and clears the surface, prints the names under the columns,
// places the frame, ticks, dotted grid lines and value labels, prints the
// unit, and shows a whisker with caps, a box and a median line for every
// present series with values; the elements of the other series are hidden.
void DrawBoxPlot(const AnalysisState& state, PlotPicture& picture, const AxisChoice& axis,
                 const PlotExtras& extras = {});

}  // namespace hakohige

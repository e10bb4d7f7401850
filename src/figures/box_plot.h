#pragma once

#include <vector>

#include "core/data_set.h"
#include "figures/figure_layout.h"
#include "figures/pictures.h"
#include "stats/summary.h"

namespace hakohige {

// Additions to the classic figure, all off by default; with both off the
// figure is exactly the classic one. series_marks() gives what they mark.
struct PlotExtras {
  bool outliers = false;  // circles for outliers; whiskers end at the last value that is none
  bool mean = false;      // a plus sign at every series mean
  bool round_axis = false;  // 「目盛りを整える」: the teaching views' round axis instead of the step table's
};

// The box-plot stage on Picture3, with the axis chosen from the summaries:
// shows and clears the surface, prints the names under the columns,
// places the frame, ticks, dotted grid lines and value labels, prints the
// unit, and shows a whisker with caps, a box and a median line for every
// series of the data set whose summary has values, with the marks of its
// summary (marks[i] belongs to summaries[i]); the elements of the other
// columns are hidden.
void DrawBoxPlot(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                 const std::vector<SeriesMarks>& marks, PlotPicture& picture);

}  // namespace hakohige

namespace hakohige {

// The plot of the presentation: its columns (the other frame lines
// hidden), the value range from area_top over area_height, the names' line
// and the frame's top, in twips of the surface; boxes box_half_width either
// side of a column's middle, the caps two thirds of it; the value labels
// end label_gap left of the first column.
struct PlotFrame {
  ColumnGrid columns;
  double area_top = 0;
  double area_height = 0;
  double names_y = 0;
  double frame_top = 0;
  double box_half_width = 300;
  double label_gap = 100;
};
void DrawBoxPlot(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                 const std::vector<SeriesMarks>& marks, const PlotFrame& frame, PlotPicture& picture);

}  // namespace hakohige

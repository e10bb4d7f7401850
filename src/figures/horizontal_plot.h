#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "core/data_set.h"
#include "stats/summary.h"

namespace hakohige {

// What the horizontal box plot draws above its boxes, each where it is
// asked for: a histogram above each box, all rows on one frequency scale,
// and a dot plot of the values.
struct HorizontalLayers {
  struct Histogram {
    std::vector<double> ends;                  // class i runs from ends[i] (included) to ends[i + 1]
    std::vector<std::vector<int>> frequencies;  // of each row's classes, rows in the data set's order
    std::vector<std::string> legend;           // how the classes were made, a line each, below the axis
    // Where the polygon is asked for: each row's 累積相対度数 at the upper
    // end of each class, drawn from 0 at the first class' lower end up to
    // 1 at the height of the tallest bar; empty for none.
    std::vector<std::vector<double>> cumulative_relative;
  };
  std::optional<Histogram> histogram;
  bool dots = false;  // marked outliers are the dot plot's circles then, not marks on the whisker
};

// Every present series as a horizontal box plot, one row each, on one
// common horizontal axis along the bottom.
struct HorizontalPicture {
  HorizontalPicture();

  Surface surface;
  ElementArray<LineElement> Grid;       // dotted, one per tick
  ElementArray<LineElement> Frame;      // row edges, the plot's sides
  ElementArray<LineElement> Ticks;      // below the axis line
  ElementArray<RectElement> Bars;       // histogram bars, grey
  ElementArray<LineElement> Baselines;  // under each histogram
  ElementArray<LineElement> Whiskers;   // minimum to maximum
  ElementArray<LineElement> Caps;       // across each whisker's ends
  ElementArray<RectElement> Boxes;      // first to third quartile, opaque
  ElementArray<LineElement> Medians;
  ElementArray<MarkElement> Dots;       // the dot plot; outliers as circles where shown
  ElementArray<MarkElement> OutlierMarks;
  ElementArray<MarkElement> MeanMarks;

  // Bottom first: the opaque boxes hide the grid and the whisker behind
  // them, the median shows on its box.
  PictureView view() const {
    return {&surface,
            {&Grid, &Frame, &Ticks, &Bars, &Baselines, &Whiskers, &Caps, &Boxes, &Medians, &Dots, &OutlierMarks,
             &MeanMarks}};
  }
};

// Draws every series of the data set with the axis chosen from the
// summaries (its ticks, labels and dotted grid lines), the series names at
// the left and the unit at the axis' end, with the marks of each summary
// (marks[i] belongs to summaries[i]) and the layers, and gives the surface
// its size: a fixed width, and a height that grows with the rows and the
// bands the layers add. Where the histogram's classes reach beyond the
// axis, the axis goes on by whole steps so that every bar shows.
void DrawHorizontalBoxPlot(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                           const std::vector<SeriesMarks>& marks, const HorizontalLayers& layers,
                           HorizontalPicture& picture);

}  // namespace hakohige

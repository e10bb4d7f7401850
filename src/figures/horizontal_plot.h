#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "core/data_set.h"
#include "stats/summary.h"

namespace hakohige {

// What the horizontal box plot draws above its boxes, each where it is
// asked for: a histogram above each box with its scale at the right, and a
// dot plot of the values.
struct HorizontalLayers {
  struct Histogram {
    // One row's bars: their heights (frequencies or relative frequencies),
    // the text on each bar, and the scale's top (the band's full height)
    // and ticks.
    struct Bars {
      std::vector<double> heights;
      std::vector<std::string> labels;
      double top = 1;
      RoundAxis ticks;
      // The 累積相対度数 at the upper end of each class, drawn from 0 at
      // the first class' lower end up to 1 at the band's full height;
      // empty where the polygon is not asked for.
      std::vector<double> cumulative_relative;
    };
    std::vector<double> ends;         // class i runs from ends[i] (included) to ends[i + 1]
    std::vector<Bars> rows;           // rows in the data set's order
    bool label_ends = false;          // the ends labelled under the axis: the width is not its step
    std::vector<std::string> legend;  // how the classes were made, a line each, below the axis
  };
  std::optional<Histogram> histogram;
  bool dots = false;  // marked outliers are circles among the dots too

  // The matching task: the histograms alone, their rows in this order of
  // the data set's series and named by these labels (ア, イ, … or the
  // series' names), then, where asked, every series' box plot in the data
  // set's order under its name. Needs the histogram.
  struct Matching {
    std::vector<std::size_t> order;
    std::vector<std::string> labels;
    bool boxes = false;
  };
  std::optional<Matching> matching;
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
  ElementArray<LineElement> Scales;     // each histogram's scale of frequencies, right of the frame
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
            {&Grid, &Frame, &Ticks, &Bars, &Baselines, &Scales, &Whiskers, &Caps, &Boxes, &Medians, &Dots, &OutlierMarks,
             &MeanMarks}};
  }
};

// Draws every series of the data set on the round axis of the summaries
// (its ticks, labels and dotted grid lines), the series names at
// the left and the unit at the axis' end, with the marks of each summary
// (marks[i] belongs to summaries[i]) and the layers, and gives the surface
// its size: a fixed width, and a height that grows with the rows and the
// bands the layers add. Where the histogram's classes reach beyond the
// axis, the axis goes on by whole steps so that every bar shows.
void DrawHorizontalBoxPlot(const DataSet& data, const Summaries& summaries, const RoundAxis& axis,
                           const std::vector<SeriesMarks>& marks, const HorizontalLayers& layers,
                           HorizontalPicture& picture);

}  // namespace hakohige

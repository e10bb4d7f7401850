#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "core/analysis_state.h"
#include "stats/value_axis.h"

namespace hakohige {

// What the horizontal box plot adds to its boxes, each off until chosen.
struct HorizontalExtras {
  bool histogram = false;              // a histogram above each box
  std::optional<double> class_width = std::nullopt;  // default: the axis step
  std::optional<double> class_start = std::nullopt;  // first class' lower end; default: the axis bottom
  bool dots = false;                   // a dot plot above each box
  bool outliers = false;               // outliers as circles; whiskers end at the last value that is none
  bool mean = false;                   // a plus sign at the mean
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

// Draws the summarised state with the axis that ScaleValueAxis chose (its
// ticks, labels and dotted grid lines), the series names at the left and the
// unit at the axis' end, and gives the surface its size: a fixed width, and
// a height that grows with the rows and the bands the extras add. Where the
// histogram's classes reach beyond the axis, the axis goes on by whole steps
// so that every bar shows; where they cannot be made (see
// histogram_problem), the figure has no histogram.
void DrawHorizontalBoxPlot(const AnalysisState& state, HorizontalPicture& picture, const AxisChoice& axis,
                           const HorizontalExtras& extras = {});

// Why the histogram of these extras cannot be drawn, in Japanese, saying
// what to do; empty when it can (or is not asked for).
std::string histogram_problem(const AnalysisState& state, const AxisChoice& axis, const HorizontalExtras& extras);

// The two class entries of the histogram, as a window asks for them.
enum class ClassEntry { Width, Start };

// What is wrong with the text typed into a class entry, and what to type.
std::string class_entry_problem(ClassEntry entry, std::string_view typed);

// The classes as typed into the two entries, read by typed_number(): an
// entry left empty asks for its default, a width is a number above 0, a
// start any number. Where an entry is neither, the problem says so (the
// width's first) and both numbers are none.
struct ClassEntries {
  std::optional<double> width, start;
  std::string problem;
};
ClassEntries read_class_entries(std::string_view width, std::string_view start);

}  // namespace hakohige

#pragma once

// The geometry of the horizontal box plot, shared by the file that draws
// the boxes and the one that draws what goes above them. Twips from the
// surface's top-left corner.

#include <cstddef>
#include <string>
#include <vector>

#include "figures/horizontal_plot.h"
#include "figures/placement.h"

namespace hakohige::horizontal {

inline constexpr double kWidth = 15600;
inline constexpr double kNamesLeft = 120;
inline constexpr double kFrameLeft = 1800;
inline constexpr double kPlotLeft = 2100;    // the axis bottom
inline constexpr double kPlotRight = 14300;  // the axis top
inline constexpr double kFrameRight = 14600;
inline constexpr double kTop = 300;

// Bands of a row, from its top: the histogram, the dot plot, the box.
inline constexpr double kHistogramBand = 1500;
inline constexpr double kBarsTallest = 1100;  // leaves room for the frequencies above
inline constexpr double kHistogramFoot = 150;  // under a histogram without a box
inline constexpr double kDotBand = 900;
inline constexpr double kDotsTallest = 800;
inline constexpr double kBoxBand = 800;
inline constexpr double kBoxHalfHeight = 200;
inline constexpr double kCapHalfLength = 130;

// The axis as drawn, from x = kPlotLeft (the bottom) to kPlotRight (the
// top): the round axis, gone on by whole steps where the classes reach
// beyond it.
struct DrawnAxis {
  RoundAxis ticks;

  double bottom() const { return ticks.bottom(); }
  double top() const { return ticks.top(); }
  double scale() const { return (kPlotRight - kPlotLeft) / (top() - bottom()); }  // twips per unit of value
  double x(double value) const { return kPlotLeft + scale() * (value - bottom()); }
};

// Where the bands of one row lie; a band that is not shown has no height.
struct RowPlace {
  double top = 0;
  double histogram_bottom = 0;  // the bars stand on it
  double dots_bottom = 0;       // the stacks stand on it
  double box_centre = 0;
  double bottom = 0;
};

// The bands a row shows.
struct RowBands {
  bool histogram = false;
  bool dots = false;
  bool box = true;
};

// The bands of a row that starts at `top`.
inline RowPlace row_place(double top, const RowBands& bands) {
  RowPlace place;
  place.top = top;
  double y = top;
  if (bands.histogram) y += kHistogramBand;
  place.histogram_bottom = y - 100;
  if (bands.dots) y += kDotBand;
  place.dots_bottom = y - 50;
  // Without a box, room under the baseline for the scale's 0.
  place.box_centre = y + (bands.box ? kBoxBand / 2 : 0);
  place.bottom = y + (bands.box ? kBoxBand : kHistogramFoot);
  if (!bands.box) place.box_centre = (place.top + place.bottom) / 2;
  return place;
}

// One row of the plot: the series (its place among the data set's), its
// summary and marks (none without values), its name, the bands it shows
// and where they lie.
struct Row {
  const Series* series = nullptr;
  std::size_t index = 0;
  const SeriesSummary* summary = nullptr;
  const SeriesMarks* marks = nullptr;
  std::string label;
  RowBands bands;
  RowPlace place;

  bool has_values() const { return summary != nullptr && summary->has_values(); }
};

// Bars above every row's box, each row on its scale (ticks right of the
// frame), with their texts on top where they fit, and a baseline under
// each histogram; the 累積相対度数 polygon, where asked for, over the bars.
void place_histograms(const std::vector<Row>& rows, const HorizontalLayers::Histogram& histogram,
                      const DrawnAxis& axis, Surface& surface, ElementSlots<RectElement>& bars,
                      ElementSlots<LineElement>& baselines, ElementSlots<LineElement>& scales);

// Every value a dot above its row's box at its value, equal values
// stacked; dots shrink until those of different values no longer overlap,
// and only below the smallest size do close values share a stack. The dots
// of marked outliers are circles. Returns whether any values share a stack
// with other values.
bool place_dots(const std::vector<Row>& rows, const DrawnAxis& axis, ElementSlots<MarkElement>& dots);

}  // namespace hakohige::horizontal

#pragma once

// The geometry of the horizontal box plot, shared by the file that draws
// the boxes and the one that draws what goes above them. Twips from the
// surface's top-left corner.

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
inline constexpr double kDotBand = 900;
inline constexpr double kDotsTallest = 800;
inline constexpr double kBoxBand = 800;
inline constexpr double kBoxHalfHeight = 200;
inline constexpr double kCapHalfLength = 130;

// The axis as drawn: ticks at top - i × step for i = 0 to intervals, from
// x = kPlotLeft (the bottom) to kPlotRight (the top).
struct DrawnAxis {
  double top = 10;
  double step = 1;
  int intervals = 10;

  double bottom() const { return top - intervals * step; }
  double scale() const { return (kPlotRight - kPlotLeft) / (top - bottom()); }  // twips per unit of value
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

inline RowPlace row_place(int row, const HorizontalLayers& layers) {
  const bool histogram = layers.histogram.has_value();
  const double height = (histogram ? kHistogramBand : 0) + (layers.dots ? kDotBand : 0) + kBoxBand;
  RowPlace place;
  place.top = kTop + row * height;
  double y = place.top;
  if (histogram) y += kHistogramBand;
  place.histogram_bottom = y - 100;
  if (layers.dots) y += kDotBand;
  place.dots_bottom = y - 50;
  place.box_centre = y + kBoxBand / 2;
  place.bottom = y + kBoxBand;
  return place;
}

// One row of the plot: the series, its summary and marks (none without
// values), and where its bands lie.
struct Row {
  const Series* series = nullptr;
  const SeriesSummary* summary = nullptr;
  const SeriesMarks* marks = nullptr;
  RowPlace place;

  bool has_values() const { return summary != nullptr && summary->has_values(); }
};

// Bars above every row's box, all rows on one frequency scale, with the
// frequencies on top where they fit, and a baseline under each histogram;
// the 累積相対度数 polygon, where asked for, among the baselines.
void place_histograms(const std::vector<Row>& rows, const HorizontalLayers::Histogram& histogram,
                      const DrawnAxis& axis, Surface& surface, ElementSlots<RectElement>& bars,
                      ElementSlots<LineElement>& baselines);

// Every value a dot above its row's box, stacked where values are equal or
// closer than a dot; the dots of marked outliers are circles.
void place_dots(const std::vector<Row>& rows, const DrawnAxis& axis, ElementSlots<MarkElement>& dots);

}  // namespace hakohige::horizontal

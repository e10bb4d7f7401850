#include "figures/box_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "figures/figure_layout.h"

namespace hakohige {

namespace {

constexpr int kFrameLines = 13;
constexpr int kMaxIntervals = 11;  // 12 ticks and 12 grid lines at most
constexpr double kTickLength = 100;  // right from the first column's line, where the grid starts

// Where everything lies on the surface, measured from its inner size anew
// in double precision. A value v lies at y = PlotTop + ValueScale × (AxisTop − v).
struct PlotGeometry {
  double width = 0;
  double height = 0;
  double column_width = 0;
  int intervals = 1;
  double tick_spacing = 0;
  double top = 0;     // AxisTop
  double bottom = 0;  // AxisBottom
  float plot_top = 0;
  double scale = 0;   // twips per unit of value; 0 when the axis has no extent

  PlotGeometry(const Surface& surface, const AxisChoice& axis)
      : width(surface.ScaleWidth()),
        height(surface.ScaleHeight()),
        column_width(hakohige::column_width(width)),
        // The scaling always hands over 1 to 10 intervals and a top above the
        // bottom; the guards only keep a bad axis from dividing by zero.
        intervals(std::clamp(axis.IntervalCount, 1, kMaxIntervals)),
        tick_spacing(0.8 * height / intervals),
        top(axis.AxisTop),
        bottom(axis.AxisBottom),
        plot_top(single(height / 10)) {
    if (const double range = top - bottom; range > 0) {
      scale = 0.8 * height / range;
      if (!std::isfinite(scale)) scale = 0;
    }
  }

  double y(double value) const { return plot_top + scale * (top - value); }
  double tick_y(int i) const { return plot_top + i * tick_spacing; }
  // The names' line and the frame's ends.
  double names_y() const { return height / 10 * 9.3; }
  double frame_top() const { return height / 10 * 0.7; }
};

// Names under the columns of the series; the other columns show none.
void print_names(Surface& surface, const DataSet& data, const PlotGeometry& plot) {
  surface.PrintWidth = single(column_text_width(plot.column_width));
  for (const Series& series : data.series) {
    surface.CurrentX = single(column_text_left(series.column, plot.column_width));
    surface.CurrentY = single(plot.names_y());
    print_series_name(surface, series.name);
  }
  surface.PrintWidth = 0;
}

void place_frame(PlotPicture& picture, const PlotGeometry& plot) {
  for (int i = 0; i < kFrameLines; ++i) {
    LineElement& line = picture.Frame[i];
    line.X1 = single(column_left(i, plot.column_width));
    line.X2 = line.X1;
    line.Y1 = single(plot.names_y());
    line.Y2 = single(plot.frame_top());
  }
}

// An earlier figure may have had more intervals: all ticks and grid lines
// go, then those of this axis come back.
void place_ticks_and_grid(PlotPicture& picture, const PlotGeometry& plot) {
  for (int i = 0; i <= kMaxIntervals; ++i) {
    picture.Ticks[i].Visible = false;
    picture.Grid[i + 1].Visible = false;
  }
  for (int i = 0; i <= plot.intervals; ++i) {
    LineElement& tick = picture.Ticks[i];
    tick.X1 = single(kFirstColumnLeft);
    tick.X2 = single(kFirstColumnLeft + kTickLength);
    tick.Y1 = single(plot.tick_y(i));
    tick.Y2 = tick.Y1;
    tick.Visible = true;
    LineElement& grid = picture.Grid[i + 1];
    grid.X1 = tick.X2;
    grid.X2 = picture.Frame[kFrameLines - 1].X2;
    grid.Y1 = single(plot.tick_y(i));
    grid.Y2 = tick.Y1;
    grid.Visible = true;
  }
}

// Labels end left of the ticks, raised by half the font height (20 twips
// a point); one more character of the whole part starts 100 twips further left.
void print_value_labels(Surface& surface, const AxisChoice& axis, const PlotGeometry& plot) {
  const float raise = 10 * surface.FontSize;
  for (int i = 0; i <= plot.intervals; ++i) {
    const double value = axis.AxisTop - i * axis.AxisStep;
    const auto length = static_cast<double>(utf8_length(number_text(std::floor(value))));
    surface.CurrentX = single((plot.width / 7.6 - 800) - 100 * length);
    surface.CurrentY = single(plot.tick_y(i) - raise);
    surface.Print(value);
  }
}

struct SeriesElements {
  LineElement& whisker;
  LineElement& upper_cap;
  LineElement& median;
  LineElement& lower_cap;
  RectElement& box;
};

// Whisker, caps, box and median line of series k. The whisker's upper end
// is measured down from the top of the plot area, its lower end from its
// bottom; it reaches the last values that are no outliers when those are
// drawn apart.
void place_series(const SeriesElements& e, int k, const FiveNumbers& five, const PlotGeometry& plot,
                  const WhiskerEnds& ends) {
  e.whisker.X1 = single(column_middle(k, plot.column_width));
  e.whisker.X2 = e.whisker.X1;
  e.whisker.Y1 = single(0.1 * plot.height + plot.scale * (plot.top - ends.upper));
  e.whisker.Y2 = single(0.9 * plot.height + plot.scale * (plot.bottom - ends.lower));

  e.upper_cap.X1 = single(e.whisker.X1 - 200.0);
  e.upper_cap.X2 = single(e.whisker.X1 + 200.0);
  e.upper_cap.Y1 = e.whisker.Y1;
  e.upper_cap.Y2 = e.upper_cap.Y1;

  e.lower_cap.X1 = single(e.whisker.X2 - 200.0);
  e.lower_cap.X2 = single(e.whisker.X2 + 200.0);
  e.lower_cap.Y1 = e.whisker.Y2;
  e.lower_cap.Y2 = e.lower_cap.Y1;

  e.box.Left = single(e.whisker.X1 - 300.0);
  e.box.Width = 600;
  e.box.Top = single(plot.y(five.upper_quartile.value));
  e.box.Height = single(plot.scale * (five.upper_quartile.value - five.lower_quartile.value));

  // 10 twips short of the box's right edge.
  e.median.X1 = single(e.whisker.X1 - 300.0);
  e.median.X2 = single(e.whisker.X1 + 290.0);
  e.median.Y1 = single(plot.y(five.median.value));
  e.median.Y2 = e.median.Y1;
}

// Item i of an array of marks, created when first needed.
MarkElement& mark(ElementArray<MarkElement>& marks, int i) {
  if (!marks.exists(i)) marks.create(i);
  return marks[i];
}

void hide_from(ElementArray<MarkElement>& marks, int first) {
  for (int i = first; i < marks.size(); ++i) {
    if (marks.exists(i)) marks[i].Visible = false;
  }
}

void hide_mean(PlotPicture& picture, int k) {
  if (picture.MeanMarks.exists(k)) picture.MeanMarks[k].Visible = false;
}

// The optional marks of series k on its whisker's line: a circle per
// outlier (numbered on from next_outlier) and a plus at the mean, drawn at
// the whisker's width. Returns the number of the next outlier mark.
int place_marks(PlotPicture& picture, int k, const std::vector<double>& sorted, const SeriesMarks& marks,
                const PlotGeometry& plot, int next_outlier) {
  const float x = picture.Whiskers[k].X1;
  const int width = picture.Whiskers[k].BorderWidth;
  marks.each_outlier(sorted, [&](double value) {
    MarkElement& m = mark(picture.OutlierMarks, next_outlier++);
    m.X = x;
    m.Y = single(plot.y(value));
    m.BorderWidth = width;
    m.Visible = true;
  });
  if (marks.mean) {
    MarkElement& m = mark(picture.MeanMarks, k);
    m.X = x;
    m.Y = single(plot.y(*marks.mean));
    m.BorderWidth = width;
    m.Visible = true;
  } else {
    hide_mean(picture, k);
  }
  return next_outlier;
}

}  // namespace

void DrawBoxPlot(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                 const std::vector<SeriesMarks>& marks, PlotPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();

  const PlotGeometry plot(surface, axis);
  print_names(surface, data, plot);
  place_frame(picture, plot);
  place_ticks_and_grid(picture, plot);
  print_value_labels(surface, axis, plot);
  surface.CurrentX = 0;
  surface.CurrentY = 0;
  surface.Print(unit_text(data.unit));

  int outlier_marks = 0;
  for (int k = 0; k < kSeriesSlots; ++k) {
    const SeriesElements e{picture.Whiskers[k], picture.UpperCaps[k], picture.Medians[k], picture.LowerCaps[k],
                           picture.Boxes[k]};
    const SeriesSummary* summary = data.column(k) != nullptr ? summary_of(summaries, k) : nullptr;
    const bool shown = summary != nullptr && summary->has_values();
    e.whisker.Visible = e.upper_cap.Visible = e.median.Visible = e.lower_cap.Visible = e.box.Visible = shown;
    if (!shown) {
      hide_mean(picture, k);
      continue;
    }
    const SeriesMarks& m = marks[static_cast<std::size_t>(summary - summaries.data())];
    place_series(e, k, summary->five, plot, m.whiskers);
    outlier_marks = place_marks(picture, k, summary->sorted, m, plot, outlier_marks);
  }
  hide_from(picture.OutlierMarks, outlier_marks);
}

}  // namespace hakohige

#include "figures/box_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "figures/figure_layout.h"
#include "figures/text_width.h"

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
  ColumnGrid columns;
  int intervals = 1;
  double area_height = 0;  // of the value range
  double tick_spacing = 0;
  double top = 0;     // AxisTop
  double bottom = 0;  // AxisBottom
  float plot_top = 0;
  double whisker_top = 0, whisker_bottom = 0;  // where AxisTop and AxisBottom lie, for the whiskers
  double names_line = 0, frame_line = 0;
  double box_half = 300, cap_half = 200;
  double scale = 0;   // twips per unit of value; 0 when the axis has no extent
  const PlotFrame* frame = nullptr;  // the presentation's, or none for the form's

  // The form's plot: the value range over the middle eight tenths.
  PlotGeometry(const Surface& surface, const AxisChoice& axis)
      : width(surface.ScaleWidth()),
        height(surface.ScaleHeight()),
        columns(form_columns(width)),
        // The scaling always hands over 1 to 10 intervals and a top above the
        // bottom; the guards only keep a bad axis from dividing by zero.
        intervals(std::clamp(axis.IntervalCount, 1, kMaxIntervals)),
        area_height(0.8 * height),
        tick_spacing(area_height / intervals),
        top(axis.AxisTop),
        bottom(axis.AxisBottom),
        plot_top(single(height / 10)),
        whisker_top(0.1 * height),
        whisker_bottom(0.9 * height),
        names_line(height / 10 * 9.3),
        frame_line(height / 10 * 0.7) {
    set_scale();
  }

  PlotGeometry(const Surface& surface, const AxisChoice& axis, const PlotFrame& given)
      : width(surface.ScaleWidth()),
        height(surface.ScaleHeight()),
        columns(given.columns),
        intervals(std::clamp(axis.IntervalCount, 1, kMaxIntervals)),
        area_height(given.area_height),
        tick_spacing(area_height / intervals),
        top(axis.AxisTop),
        bottom(axis.AxisBottom),
        plot_top(single(given.area_top)),
        whisker_top(given.area_top),
        whisker_bottom(given.area_top + given.area_height),
        names_line(given.names_y),
        frame_line(given.frame_top),
        box_half(given.box_half_width),
        cap_half(given.box_half_width * 2 / 3),
        frame(&given) {
    set_scale();
  }

  void set_scale() {
    if (const double range = top - bottom; range > 0) {
      scale = area_height / range;
      if (!std::isfinite(scale)) scale = 0;
    }
  }

  double y(double value) const { return plot_top + scale * (top - value); }
  double tick_y(int i) const { return plot_top + i * tick_spacing; }
  // The names' line and the frame's ends.
  double names_y() const { return names_line; }
  double frame_top() const { return frame_line; }
  // Series column k's place, -1 for none.
  int place(int k) const { return k >= 0 && k < kSeriesSlots ? columns.place[static_cast<std::size_t>(k)] : -1; }
};

// Names under the columns of the series; the other columns show none.
void print_names(Surface& surface, const DataSet& data, const PlotGeometry& plot) {
  surface.PrintWidth = single(plot.columns.text_width());
  for (const Series& series : data.series) {
    const int place = plot.place(series.column);
    if (place < 0) continue;
    surface.CurrentX = single(plot.columns.text_left(place));
    surface.CurrentY = single(plot.names_y());
    print_series_name(surface, series.name);
  }
  surface.PrintWidth = 0;
}

void place_frame(PlotPicture& picture, const PlotGeometry& plot) {
  for (int i = 0; i < kFrameLines; ++i) {
    LineElement& line = picture.Frame[i];
    line.X1 = single(plot.columns.left(i));
    line.X2 = line.X1;
    line.Y1 = single(plot.names_y());
    line.Y2 = single(plot.frame_top());
    line.Visible = i <= plot.columns.count;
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
    tick.X1 = single(plot.columns.first_left);
    tick.X2 = single(plot.columns.first_left + kTickLength);
    tick.Y1 = single(plot.tick_y(i));
    tick.Y2 = tick.Y1;
    tick.Visible = true;
    LineElement& grid = picture.Grid[i + 1];
    grid.X1 = tick.X2;
    grid.X2 = picture.Frame[std::min(plot.columns.count, kFrameLines - 1)].X2;
    grid.Y1 = single(plot.tick_y(i));
    grid.Y2 = tick.Y1;
    grid.Visible = true;
  }
}

// Labels end left of the ticks, raised by half the font height (20 twips
// a point); one more character of the whole part starts 100 twips further left.
// The places after the point of a round axis (「目盛りを整える」) start it
// further left by their width, so that they too end where a whole label does.
void print_value_labels(Surface& surface, const AxisChoice& axis, const PlotGeometry& plot) {
  const float raise = 10 * surface.FontSize;
  for (int i = 0; i <= plot.intervals; ++i) {
    const double value = axis.AxisTop - i * axis.AxisStep;
    if (plot.frame != nullptr) {
      // Right-aligned on the first column's line, by the text's estimated width.
      const std::string text = number_text(value);
      surface.CurrentX = single(plot.columns.first_left - plot.frame->label_gap -
                                estimated_text_width(text, surface.FontSize));
      surface.CurrentY = single(plot.tick_y(i) - raise);
      surface.Print(text);
      continue;
    }
    const auto length = static_cast<double>(utf8_length(number_text(std::floor(value))));
    const std::string text = number_text(value);
    const std::size_t point = text.find('.');
    const double places = point == std::string::npos ? 0 : estimated_text_width(text.substr(point), surface.FontSize);
    surface.CurrentX = single((plot.width / 7.6 - 800) - 100 * length - places);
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
void place_series(const SeriesElements& e, int place, const FiveNumbers& five, const PlotGeometry& plot,
                  const WhiskerEnds& ends) {
  e.whisker.X1 = single(plot.columns.middle(place));
  e.whisker.X2 = e.whisker.X1;
  e.whisker.Y1 = single(plot.whisker_top + plot.scale * (plot.top - ends.upper));
  e.whisker.Y2 = single(plot.whisker_bottom + plot.scale * (plot.bottom - ends.lower));

  e.upper_cap.X1 = single(e.whisker.X1 - plot.cap_half);
  e.upper_cap.X2 = single(e.whisker.X1 + plot.cap_half);
  e.upper_cap.Y1 = e.whisker.Y1;
  e.upper_cap.Y2 = e.upper_cap.Y1;

  e.lower_cap.X1 = single(e.whisker.X2 - plot.cap_half);
  e.lower_cap.X2 = single(e.whisker.X2 + plot.cap_half);
  e.lower_cap.Y1 = e.whisker.Y2;
  e.lower_cap.Y2 = e.lower_cap.Y1;

  e.box.Left = single(e.whisker.X1 - plot.box_half);
  e.box.Width = single(2 * plot.box_half);
  e.box.Top = single(plot.y(five.upper_quartile.value));
  e.box.Height = single(plot.scale * (five.upper_quartile.value - five.lower_quartile.value));

  // 10 twips short of the box's right edge.
  e.median.X1 = single(e.whisker.X1 - plot.box_half);
  e.median.X2 = single(e.whisker.X1 + (plot.box_half - 10));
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


// Both plots but for their geometry: element k belongs to series column k
// wherever its column stands.
void draw_plot(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
               const std::vector<SeriesMarks>& marks, const PlotGeometry& plot, PlotPicture& picture) {
  Surface& surface = picture.surface;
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
    const bool shown = summary != nullptr && summary->has_values() && plot.place(k) >= 0;
    e.whisker.Visible = e.upper_cap.Visible = e.median.Visible = e.lower_cap.Visible = e.box.Visible = shown;
    if (!shown) {
      hide_mean(picture, k);
      continue;
    }
    const SeriesMarks& m = marks[static_cast<std::size_t>(summary - summaries.data())];
    place_series(e, plot.place(k), summary->five, plot, m.whiskers);
    outlier_marks = place_marks(picture, k, summary->sorted, m, plot, outlier_marks);
  }
  hide_from(picture.OutlierMarks, outlier_marks);
}

}  // namespace

void DrawBoxPlot(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                 const std::vector<SeriesMarks>& marks, PlotPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  draw_plot(data, summaries, axis, marks, PlotGeometry(surface, axis), picture);
}

void DrawBoxPlot(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                 const std::vector<SeriesMarks>& marks, const PlotFrame& frame, PlotPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  draw_plot(data, summaries, axis, marks, PlotGeometry(surface, axis, frame), picture);
}

}  // namespace hakohige

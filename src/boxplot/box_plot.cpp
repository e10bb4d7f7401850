#include "boxplot/box_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "summary/statistics.h"
#include "summary/summary_table.h"

namespace hakohige {

namespace {

constexpr int kFrameLines = 13;
constexpr int kMaxIntervals = 11;  // Line4 holds 12 ticks, Line9 12 grid lines
constexpr std::size_t kLongName = 3;
constexpr float kLongNameShrink = 2;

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

// Where values lie on the surface: y = PlotTop + ValueScale * (AxisTop - v).
struct ValueAxis {
  double top = 0;
  double bottom = 0;
  float plot_top = 0;
  double scale = 0;  // twips per unit of value; 0 when the axis has no extent
  double y(double value) const { return plot_top + scale * (top - value); }
};

}  // namespace

void DrawBoxPlot(const AnalysisState& state, PlotPicture& picture, const AxisChoice& axis,
                 const PlotExtras& extras) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  const float saved_size = surface.FontSize;

  // Everything is measured from the inner size anew, in double precision.
  const double width = surface.ScaleWidth();
  const double height = surface.ScaleHeight();
  const double column_width = width / 14.6;

  // The scaling always hands over 1 to 10 intervals and a top above the
  // bottom; the guards only keep a bad axis from dividing by zero.
  const int intervals = std::clamp(axis.IntervalCount, 1, kMaxIntervals);
  const double tick_spacing = 0.8 * height / intervals;
  ValueAxis values{state.AxisTop, state.AxisBottom, single(height / 10), 0};
  if (const double range = values.top - values.bottom; range > 0) {
    values.scale = 0.8 * height / range;
    if (!std::isfinite(values.scale)) values.scale = 0;
  }

  // Names under every column; an absent series' name is empty and shows nothing.
  for (int k = 0; k < kSeriesSlots; ++k) {
    const CellValue& name = state.SeriesName[static_cast<std::size_t>(k)];
    if (is_empty_text(name)) continue;
    surface.CurrentX = single(1850 + k * column_width);
    surface.CurrentY = single(height / 10 * 9.3);
    if (text_length(name) > kLongName) {
      surface.FontSize = saved_size - kLongNameShrink;
      surface.Print(name);
      surface.FontSize = saved_size;
    } else {
      surface.Print(name);
    }
  }

  for (int i = 0; i < kFrameLines; ++i) {
    LineElement& line = picture.Line3[i];
    line.X1 = single(1800 + i * column_width);
    line.X2 = line.X1;
    line.Y1 = single(height / 10 * 9.3);
    line.Y2 = single(height / 10 * 0.7);
  }

  // An earlier figure may have had more intervals.
  for (int i = 0; i <= kMaxIntervals; ++i) {
    picture.Line4[i].Visible = false;
    picture.Line9[i + 1].Visible = false;
  }
  for (int i = 0; i <= intervals; ++i) {
    const double y = values.plot_top + i * tick_spacing;
    LineElement& tick = picture.Line4[i];
    tick.X1 = 1800;
    tick.X2 = 1900;
    tick.Y1 = single(y);
    tick.Y2 = tick.Y1;
    tick.Visible = true;
    LineElement& grid = picture.Line9[i + 1];
    grid.X1 = 1900;
    grid.X2 = picture.Line3[kFrameLines - 1].X2;
    grid.Y1 = single(y);
    grid.Y2 = tick.Y1;
    grid.Visible = true;
  }

  // Labels end left of the ticks, raised by half the font height (20 twips
  // a point); one more character of the whole part starts 100 twips further left.
  const float raise = 10 * surface.FontSize;
  for (int i = 0; i <= intervals; ++i) {
    const double value = state.AxisTop - i * axis.AxisStep;
    const auto length = static_cast<double>(utf8_length(number_text(std::floor(value))));
    surface.CurrentX = single((width / 7.6 - 800) - 100 * length);
    surface.CurrentY = single(values.plot_top + i * tick_spacing - raise);
    surface.Print(value);
  }

  surface.CurrentX = 0;
  surface.CurrentY = 0;
  surface.Print(unit_text(state.DataUnit));

  int outlier_marks = 0;
  for (int k = 0; k < kSeriesSlots; ++k) {
    const auto s = static_cast<std::size_t>(k);
    const bool shown = is_present(state, k) && state.HasSummary[s];
    LineElement& whisker = picture.Line5[k];
    LineElement& upper_cap = picture.Line6[k];
    LineElement& median = picture.Line7[k];
    LineElement& lower_cap = picture.Line8[k];
    RectElement& box = picture.Shape1[k];
    whisker.Visible = upper_cap.Visible = median.Visible = lower_cap.Visible = box.Visible = shown;
    if (!shown) {
      if (picture.MeanMarks.exists(k)) picture.MeanMarks[k].Visible = false;
      continue;
    }

    WhiskerEnds ends{state.MinValue[s], state.MaxValue[s]};
    if (extras.outliers) ends = whisker_ends(state, k);

    // The upper end is measured down from the top of the plot area, the
    // lower end from its bottom.
    whisker.X1 = single(1800 + (k + 0.5) * column_width);
    whisker.X2 = whisker.X1;
    whisker.Y1 = single(0.1 * height + values.scale * (values.top - ends.upper));
    whisker.Y2 = single(0.9 * height + values.scale * (values.bottom - ends.lower));

    upper_cap.X1 = single(whisker.X1 - 200.0);
    upper_cap.X2 = single(whisker.X1 + 200.0);
    upper_cap.Y1 = whisker.Y1;
    upper_cap.Y2 = upper_cap.Y1;

    lower_cap.X1 = single(whisker.X2 - 200.0);
    lower_cap.X2 = single(whisker.X2 + 200.0);
    lower_cap.Y1 = whisker.Y2;
    lower_cap.Y2 = lower_cap.Y1;

    box.Left = single(whisker.X1 - 300.0);
    box.Width = 600;
    box.Top = single(values.y(state.UpperQuartile[s]));
    box.Height = single(values.scale * (state.UpperQuartile[s] - state.LowerQuartile[s]));

    // 10 twips short of the box's right edge.
    median.X1 = single(whisker.X1 - 300.0);
    median.X2 = single(whisker.X1 + 290.0);
    median.Y1 = single(values.y(state.MedianValue[s]));
    median.Y2 = median.Y1;

    if (extras.outliers) {
      for (double v : outliers(state, k)) {
        MarkElement& m = mark(picture.OutlierMarks, outlier_marks++);
        m.X = whisker.X1;
        m.Y = single(values.y(v));
        m.Visible = true;
      }
    }
    if (extras.mean) {
      MarkElement& m = mark(picture.MeanMarks, k);
      m.X = whisker.X1;
      m.Y = single(values.y(series_mean(state, k)));
      m.Visible = true;
    } else if (picture.MeanMarks.exists(k)) {
      picture.MeanMarks[k].Visible = false;
    }
  }
  hide_from(picture.OutlierMarks, outlier_marks);
}

}  // namespace hakohige

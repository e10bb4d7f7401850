#include "figures/horizontal_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/typed_entry.h"
#include "figures/figure_layout.h"
#include "figures/horizontal_layout.h"
#include "figures/text_width.h"
#include "stats/statistics.h"

namespace hakohige {

namespace {

using namespace horizontal;

// The smallest and the largest value of all rows; none when no row has values.
struct ValueExtent {
  double low = 0, high = 0;
};

std::optional<ValueExtent> value_extent(const AnalysisState& state) {
  std::optional<ValueExtent> extent;
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (!is_present(state, k) || series_count(state, k) == 0) continue;
    const auto s = static_cast<std::size_t>(k);
    if (!extent) extent = ValueExtent{state.MinValue[s], state.MaxValue[s]};
    extent->low = std::min(extent->low, state.MinValue[s]);
    extent->high = std::max(extent->high, state.MaxValue[s]);
  }
  return extent;
}

// The classes that the extras ask for, over the values of all rows.
std::optional<HistogramClasses> asked_classes(const AnalysisState& state, const AxisChoice& axis,
                                              const HorizontalExtras& extras) {
  const std::optional<ValueExtent> extent = value_extent(state);
  if (!extent) return std::nullopt;
  return histogram_classes(extras.class_width.value_or(axis.AxisStep), extras.class_start.value_or(state.AxisBottom),
                           extent->low, extent->high);
}

constexpr float kFontSize = 14.25f;
constexpr float kLegendFontSize = 10.5f;
constexpr double kTickLength = 100;
constexpr float kOutlierSize = 120;
constexpr float kMeanSize = 160;

// The axis that ScaleValueAxis chose, gone on by whole steps where the
// classes reach beyond it; its ticks stay where they were.
DrawnAxis drawn_axis(const AnalysisState& state, const AxisChoice& choice, const HistogramClasses* classes) {
  DrawnAxis axis{state.AxisTop, choice.AxisStep, std::max(1, choice.IntervalCount)};
  if (classes == nullptr) return axis;
  if (const double end = classes->lower(classes->count()); end > axis.top) {
    const int up = static_cast<int>(std::ceil((end - axis.top) / axis.step));
    axis.top += up * axis.step;
    axis.intervals += up;
  }
  if (const double below = axis.bottom() - classes->start(); below > 0) {
    axis.intervals += static_cast<int>(std::ceil(below / axis.step));
  }
  return axis;
}

struct Slots {
  explicit Slots(HorizontalPicture& p)
      : grid(p.Grid), frame(p.Frame), ticks(p.Ticks), bars(p.Bars), baselines(p.Baselines), whiskers(p.Whiskers),
        caps(p.Caps), boxes(p.Boxes), medians(p.Medians), dots(p.Dots), outliers(p.OutlierMarks), means(p.MeanMarks) {}

  void hide_rest() {
    grid.hide_rest(), frame.hide_rest(), ticks.hide_rest(), bars.hide_rest(), baselines.hide_rest();
    whiskers.hide_rest(), caps.hide_rest(), boxes.hide_rest(), medians.hide_rest(), dots.hide_rest();
    outliers.hide_rest(), means.hide_rest();
  }

  ElementSlots<LineElement> grid, frame, ticks;
  ElementSlots<RectElement> bars;
  ElementSlots<LineElement> baselines, whiskers, caps;
  ElementSlots<RectElement> boxes;
  ElementSlots<LineElement> medians;
  ElementSlots<MarkElement> dots, outliers, means;
};

MarkElement mark(double x, double y, float size, MarkElement::Shape shape) {
  return {single(x), single(y), size, shape, true};
}

// A line at every row's edge, across the names too, and the plot's sides.
void place_frame(Slots& slots, const std::vector<Row>& rows, double axis_y) {
  slots.frame.place(line_between(kNamesLeft / 2, kTop, kFrameRight, kTop));
  for (const Row& row : rows) slots.frame.place(line_between(kNamesLeft / 2, row.place.bottom, kFrameRight, row.place.bottom));
  if (rows.empty()) slots.frame.place(line_between(kNamesLeft / 2, axis_y, kFrameRight, axis_y));
  slots.frame.place(line_between(kFrameLeft, kTop, kFrameLeft, axis_y));
  slots.frame.place(line_between(kFrameRight, kTop, kFrameRight, axis_y));
}

// Ticks below the axis line with their values centred under them, a dotted
// grid line up from each, and the unit at the axis' end. Returns the y below
// the labels.
double place_axis(Slots& slots, Surface& surface, const DrawnAxis& axis, double axis_y, const CellValue& unit) {
  surface.FontSize = kFontSize;
  const double labels_y = axis_y + kTickLength + 40;
  // Labels too wide for the space between two ticks stand at every second
  // (third, ...) tick, counted from the top.
  double widest = 0;
  for (int i = 0; i <= axis.intervals; ++i) {
    widest = std::max(widest, estimated_text_width(number_text(axis.top - i * axis.step), kFontSize));
  }
  const double spacing = axis.x(axis.top) - axis.x(axis.top - axis.step);
  const int every = std::max(1, static_cast<int>(std::ceil((widest + 100) / spacing)));
  for (int i = 0; i <= axis.intervals; ++i) {
    const double value = axis.top - i * axis.step;
    const double x = axis.x(value);
    slots.ticks.place(line_between(x, axis_y, x, axis_y + kTickLength));
    slots.grid.place(line_between(x, kTop, x, axis_y, 1, LineStyle::Dotted));
    if (i % every != 0) continue;
    const std::string label = number_text(value);
    print_at(surface, x - estimated_text_width(label, kFontSize) / 2, labels_y, label);
  }
  const std::string unit_label = unit_text(unit);
  const double unit_x = kFrameRight + 80;
  surface.FontSize = single(fitting_font_size(unit_label, kWidth - unit_x - 40, kFontSize, 8));
  print_at(surface, unit_x, axis_y - kTwipsPerPoint / 2 * surface.FontSize, unit_label);
  surface.FontSize = kFontSize;
  return labels_y + 1.4 * kTwipsPerPoint * kFontSize;
}

// The name left of its row, level with the box: in the vertical plot's
// size for it, and smaller still where it would cross the plot's side.
void print_name(Surface& surface, const CellValue& name, double box_centre) {
  const std::string text = text_form(name);
  const double largest = series_name_font_size(name, kFontSize);
  surface.FontSize = single(fitting_font_size(text, kFrameLeft - kNamesLeft - 60, largest, 7));
  print_at(surface, kNamesLeft, box_centre - kTwipsPerPoint / 2 * surface.FontSize, text);
  surface.FontSize = kFontSize;
}

// Whisker, caps, box, median line, and the outliers and mean where asked;
// the outliers' circles go with the dots instead when the dots are shown.
void place_box(Slots& slots, const AnalysisState& state, const Row& row, const DrawnAxis& axis,
               const HorizontalExtras& extras) {
  const int k = row.k;
  const auto s = static_cast<std::size_t>(k);
  const double y = row.place.box_centre;
  const WhiskerEnds ends = extras.outliers ? whisker_ends(state, k) : WhiskerEnds{state.MinValue[s], state.MaxValue[s]};
  const double low = axis.x(ends.lower), high = axis.x(ends.upper);
  slots.whiskers.place(line_between(low, y, high, y));
  slots.caps.place(line_between(low, y - kCapHalfLength, low, y + kCapHalfLength));
  slots.caps.place(line_between(high, y - kCapHalfLength, high, y + kCapHalfLength));
  const double q1 = axis.x(state.LowerQuartile[s]), q3 = axis.x(state.UpperQuartile[s]);
  slots.boxes.place({single(q1), single(y - kBoxHalfHeight), single(q3 - q1), single(2 * kBoxHalfHeight), true, true});
  const double median = axis.x(state.MedianValue[s]);
  slots.medians.place(line_between(median, y - kBoxHalfHeight, median, y + kBoxHalfHeight, 2));
  if (extras.outliers && !extras.dots) {
    for (double v : outliers(state, k)) slots.outliers.place(mark(axis.x(v), y, kOutlierSize, MarkElement::Shape::Circle));
  }
  if (extras.mean) slots.means.place(mark(axis.x(series_mean(state, k)), y, kMeanSize, MarkElement::Shape::Plus));
}

}  // namespace

HorizontalPicture::HorizontalPicture()
    : surface(single(kWidth), 0, kFontSize, Colour::rgb(255, 255, 255)),
      Grid(LineElement{0, 0, 0, 0, false, 1, LineStyle::Dotted}),
      Frame(LineElement{0, 0, 0, 0, false}),
      Ticks(LineElement{0, 0, 0, 0, false}),
      Bars(RectElement{0, 0, 0, 0, false, true, Colour::rgb(192, 192, 192)}),
      Baselines(LineElement{0, 0, 0, 0, false}),
      Whiskers(LineElement{0, 0, 0, 0, false}),
      Caps(LineElement{0, 0, 0, 0, false}),
      Boxes(RectElement{0, 0, 0, 0, false}),
      Medians(LineElement{0, 0, 0, 0, false, 2}),
      Dots(MarkElement{0, 0, 100, MarkElement::Shape::Dot, false}),
      OutlierMarks(MarkElement{0, 0, kOutlierSize, MarkElement::Shape::Circle, false}),
      MeanMarks(MarkElement{0, 0, kMeanSize, MarkElement::Shape::Plus, false}) {}

std::string histogram_problem(const AnalysisState& state, const AxisChoice& axis, const HorizontalExtras& extras) {
  if (!extras.histogram || asked_classes(state, axis, extras)) return {};
  const double width = extras.class_width.value_or(axis.AxisStep);
  if (!(width > 0) || !std::isfinite(width)) return "階級の幅は 0 より大きい数にしてください。";
  if (!value_extent(state)) return {};  // no values, no histogram: nothing is wrong
  if (!std::isfinite(extras.class_start.value_or(0))) return "最初の階級の下端には数を指定してください。";
  return "階級の幅 " + number_text(width) + " では階級が多すぎるか、値に比べて細かすぎます（" +
         std::to_string(kMaxHistogramClasses) + " 個まで）。幅を大きくしてください。";
}

std::string class_entry_problem(ClassEntry entry, std::string_view typed) {
  const std::string quoted = "「" + std::string(typed) + "」";
  if (entry == ClassEntry::Width) {
    return "階級の幅" + quoted + "は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。";
  }
  return "最初の階級の下端" + quoted + "は使えません。数を入れてください（空にすると目盛りの最小）。";
}

ClassEntries read_class_entries(std::string_view width, std::string_view start) {
  ClassEntries read;
  if (!typed_nothing(width)) {
    read.width = typed_number(width);
    if (!read.width || !(*read.width > 0)) return {std::nullopt, std::nullopt, class_entry_problem(ClassEntry::Width, width)};
  }
  if (!typed_nothing(start)) {
    read.start = typed_number(start);
    if (!read.start) return {std::nullopt, std::nullopt, class_entry_problem(ClassEntry::Start, start)};
  }
  return read;
}

void DrawHorizontalBoxPlot(const AnalysisState& state, HorizontalPicture& picture, const AxisChoice& choice,
                           const HorizontalExtras& extras) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  surface.FontSize = kFontSize;

  const std::optional<HistogramClasses> classes =
      extras.histogram ? asked_classes(state, choice, extras) : std::nullopt;
  const DrawnAxis axis = drawn_axis(state, choice, classes ? &*classes : nullptr);

  std::vector<Row> rows;
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (is_present(state, k)) rows.push_back({k, row_place(static_cast<int>(rows.size()), extras, classes.has_value())});
  }
  const double axis_y = rows.empty() ? kTop + kBoxBand : rows.back().place.bottom;

  Slots slots(picture);
  place_frame(slots, rows, axis_y);
  double bottom = place_axis(slots, surface, axis, axis_y, state.DataUnit);
  for (const Row& row : rows) {
    print_name(surface, state.SeriesName[static_cast<std::size_t>(row.k)], row.place.box_centre);
    if (series_count(state, row.k) > 0) place_box(slots, state, row, axis, extras);
  }
  if (classes) {
    const std::vector<std::string> legend =
        place_histograms(state, rows, *classes, extras, axis, surface, slots.bars, slots.baselines);
    surface.FontSize = kLegendFontSize;
    for (const std::string& line : legend) {
      print_at(surface, kFrameLeft, bottom, line);
      bottom += 1.5 * kTwipsPerPoint * kLegendFontSize;
    }
    surface.FontSize = kFontSize;
  }
  if (extras.dots) place_dots(state, rows, axis, extras.outliers, slots.dots);
  slots.hide_rest();
  surface.set_inner_size(single(kWidth), single(bottom + 160));
}

}  // namespace hakohige

#include "figures/horizontal_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "figures/figure_layout.h"
#include "figures/horizontal_layout.h"
#include "figures/text_width.h"

namespace hakohige {

namespace {

using namespace horizontal;

constexpr float kFontSize = 14.25f;
constexpr float kLegendFontSize = 10.5f;
constexpr double kTickLength = 100;
constexpr float kOutlierSize = 120;
constexpr float kMeanSize = 160;
constexpr double kTallPlot = 10000;  // twips: taller than most screens show at once
constexpr double kTopLabels = 460;   // the labels above a tall plot

constexpr float kEndFontSize = 10.5f;
// The mean's plus in a colour of its own, so that it shows on the median's
// black line: vermilion, which reads apart from black and grey in colour
// and in a colour-blind eye.
constexpr Colour kMeanInk = Colour::rgb(213, 94, 0);

// The round axis, gone on by whole steps where the classes reach beyond
// it; its ticks stay where they were.
DrawnAxis drawn_axis(const RoundAxis& round, const HorizontalLayers& layers) {
  DrawnAxis axis{round};
  axis.ticks.intervals = std::max(1, axis.ticks.intervals);
  if (!layers.histogram || layers.histogram->ends.empty()) return axis;
  const std::vector<double>& ends = layers.histogram->ends;
  for (int i = 0; axis.top() < ends.back() && i < 200; ++i) ++axis.ticks.intervals;
  for (int i = 0; axis.bottom() > ends.front() && i < 200; ++i) --axis.ticks.first, ++axis.ticks.intervals;
  return axis;
}

struct Slots {
  explicit Slots(HorizontalPicture& p)
      : grid(p.Grid), frame(p.Frame), ticks(p.Ticks), bars(p.Bars), baselines(p.Baselines), scales(p.Scales),
        whiskers(p.Whiskers),
        caps(p.Caps), boxes(p.Boxes), medians(p.Medians), dots(p.Dots), outliers(p.OutlierMarks), means(p.MeanMarks) {}

  void hide_rest() {
    grid.hide_rest(), frame.hide_rest(), ticks.hide_rest(), bars.hide_rest(), baselines.hide_rest(), scales.hide_rest();
    whiskers.hide_rest(), caps.hide_rest(), boxes.hide_rest(), medians.hide_rest(), dots.hide_rest();
    outliers.hide_rest(), means.hide_rest();
  }

  ElementSlots<LineElement> grid, frame, ticks;
  ElementSlots<RectElement> bars;
  ElementSlots<LineElement> baselines, scales, whiskers, caps;
  ElementSlots<RectElement> boxes;
  ElementSlots<LineElement> medians;
  ElementSlots<MarkElement> dots, outliers, means;
};

MarkElement mark(double x, double y, float size, MarkElement::Shape shape) {
  return {single(x), single(y), size, shape, true};
}

// The labels of values at those x, centred under them at y, every second
// (third, ...) from the first where they would crowd each other.
void print_labels(Surface& surface, const std::vector<std::pair<double, std::string>>& labels, double y, float size) {
  if (labels.empty()) return;
  double widest = 0;
  double spacing = kPlotRight - kPlotLeft;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    widest = std::max(widest, estimated_text_width(labels[i].second, size));
    if (i > 0) spacing = std::min(spacing, std::fabs(labels[i].first - labels[i - 1].first));
  }
  const int every = std::max(1, static_cast<int>(std::ceil((widest + 100) / std::max(1.0, spacing))));
  surface.FontSize = size;
  for (std::size_t i = 0; i < labels.size(); i += static_cast<std::size_t>(every)) {
    print_at(surface, labels[i].first - estimated_text_width(labels[i].second, size) / 2, y, labels[i].second);
  }
}

// A line at every row's edge, across the names too, and the plot's sides.
void place_frame(Slots& slots, const std::vector<Row>& rows, double top, double axis_y) {
  slots.frame.place(line_between(kNamesLeft / 2, top, kFrameRight, top));
  for (const Row& row : rows) slots.frame.place(line_between(kNamesLeft / 2, row.place.bottom, kFrameRight, row.place.bottom));
  if (rows.empty()) slots.frame.place(line_between(kNamesLeft / 2, axis_y, kFrameRight, axis_y));
  slots.frame.place(line_between(kFrameLeft, top, kFrameLeft, axis_y));
  slots.frame.place(line_between(kFrameRight, top, kFrameRight, axis_y));
}

// Ticks below the axis line with their values centred under them, a dotted
// grid line up from each to the plot's top, and the unit at the axis' end;
// above the plot's top the labels once more where it is taller than a
// screen. Returns the y below the labels.
double place_axis(Slots& slots, Surface& surface, const DrawnAxis& axis, double top, double axis_y,
                  const CellValue& unit) {
  surface.FontSize = kFontSize;
  const double labels_y = axis_y + kTickLength + 40;
  // Labels too wide for the space between two ticks stand at every second
  // (third, ...) tick, counted from the top.
  std::vector<std::pair<double, std::string>> labels;
  for (int i = axis.ticks.intervals; i >= 0; --i) {
    const double value = axis.ticks.tick(i);
    const double x = axis.x(value);
    slots.ticks.place(line_between(x, axis_y, x, axis_y + kTickLength));
    slots.grid.place(line_between(x, top, x, axis_y, 1, LineStyle::Dotted));
    labels.emplace_back(x, number_text(value));
  }
  print_labels(surface, labels, labels_y, kFontSize);
  if (top > kTop) print_labels(surface, labels, kTop, kFontSize);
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

// Under the axis' labels, where the classes' width is not the axis' step:
// the class ends, each with a short tick above its label, so that the
// class that holds a quartile can be read off the axis. Returns the y
// below them.
double place_class_ends(Slots& slots, Surface& surface, const DrawnAxis& axis, const std::vector<double>& ends,
                        double y) {
  std::vector<std::pair<double, std::string>> labels;
  for (const double end : ends) {
    const double x = axis.x(end);
    slots.ticks.place(line_between(x, y, x, y + kTickLength));
    labels.emplace_back(x, number_text(end));
  }
  surface.FontSize = kEndFontSize;
  const std::string caption = "階級の境目";
  print_at(surface, kFrameLeft - 60 - estimated_text_width(caption, kEndFontSize), y + kTickLength, caption);
  print_labels(surface, labels, y + kTickLength + 20, kEndFontSize);
  surface.FontSize = kFontSize;
  return y + kTickLength + 20 + 1.5 * kTwipsPerPoint * kEndFontSize;
}

// Whisker, caps, box, median line, and the outliers and mean where they
// are marked.
void place_box(Slots& slots, const Row& row, const DrawnAxis& axis) {
  const double y = row.place.box_centre;
  const FiveNumbers& five = row.summary->five;
  const SeriesMarks& marks = *row.marks;
  const double low = axis.x(marks.whiskers.lower), high = axis.x(marks.whiskers.upper);
  slots.whiskers.place(line_between(low, y, high, y));
  slots.caps.place(line_between(low, y - kCapHalfLength, low, y + kCapHalfLength));
  slots.caps.place(line_between(high, y - kCapHalfLength, high, y + kCapHalfLength));
  const double q1 = axis.x(five.lower_quartile.value), q3 = axis.x(five.upper_quartile.value);
  slots.boxes.place({single(q1), single(y - kBoxHalfHeight), single(q3 - q1), single(2 * kBoxHalfHeight), true, true});
  const double median = axis.x(five.median.value);
  slots.medians.place(line_between(median, y - kBoxHalfHeight, median, y + kBoxHalfHeight, 2));
  marks.each_outlier(row.summary->sorted, [&](double value) {
    slots.outliers.place(mark(axis.x(value), y, kOutlierSize, MarkElement::Shape::Circle));
  });
  if (marks.mean) {
    MarkElement plus = mark(axis.x(*marks.mean), y, kMeanSize, MarkElement::Shape::Plus);
    plus.BorderWidth = 2;
    plus.Ink = kMeanInk;
    slots.means.place(plus);
  }
}

// The rows as the layers ask for them, one under the other from the top:
// each series with its bands in the data set's order, or for the matching
// task the histograms in their order and then the box plots.
std::vector<Row> plot_rows(const DataSet& data, const Summaries& summaries, const std::vector<SeriesMarks>& marks,
                           const HorizontalLayers& layers, double top) {
  std::vector<Row> rows;
  const auto add = [&](std::size_t index, const RowBands& bands, std::string label) {
    const Series& series = data.series[index];
    Row row{&series, index, summary_of(summaries, series.column), nullptr, std::move(label), bands,
            row_place(top, bands)};
    if (row.summary != nullptr) row.marks = &marks[static_cast<std::size_t>(row.summary - summaries.data())];
    top = row.place.bottom;
    rows.push_back(std::move(row));
  };
  if (layers.matching && layers.histogram) {
    const HorizontalLayers::Matching& matching = *layers.matching;
    for (std::size_t i = 0; i < matching.order.size(); ++i) {
      if (matching.order[i] >= data.series.size()) continue;
      add(matching.order[i], {true, false, false}, i < matching.labels.size() ? matching.labels[i] : std::string());
    }
    if (matching.boxes) {
      for (std::size_t i = 0; i < data.series.size(); ++i) add(i, {false, layers.dots, true}, {});
    }
    return rows;
  }
  for (std::size_t i = 0; i < data.series.size(); ++i) add(i, {layers.histogram.has_value(), layers.dots, true}, {});
  return rows;
}

}  // namespace

HorizontalPicture::HorizontalPicture()
    : surface(single(kWidth), 0, kFontSize, Colour::rgb(255, 255, 255)),
      Grid(LineElement{0, 0, 0, 0, false, 1, LineStyle::Dotted}),
      Frame(LineElement{0, 0, 0, 0, false}),
      Ticks(LineElement{0, 0, 0, 0, false}),
      Bars(RectElement{0, 0, 0, 0, false, true, Colour::rgb(192, 192, 192)}),
      Baselines(LineElement{0, 0, 0, 0, false}),
      Scales(LineElement{0, 0, 0, 0, false}),
      Whiskers(LineElement{0, 0, 0, 0, false}),
      Caps(LineElement{0, 0, 0, 0, false}),
      Boxes(RectElement{0, 0, 0, 0, false}),
      Medians(LineElement{0, 0, 0, 0, false, 2}),
      Dots(MarkElement{0, 0, 100, MarkElement::Shape::Dot, false}),
      OutlierMarks(MarkElement{0, 0, kOutlierSize, MarkElement::Shape::Circle, false}),
      MeanMarks(MarkElement{0, 0, kMeanSize, MarkElement::Shape::Plus, false, 2, kMeanInk}) {}

void DrawHorizontalBoxPlot(const DataSet& data, const Summaries& summaries, const RoundAxis& choice,
                           const std::vector<SeriesMarks>& marks, const HorizontalLayers& layers,
                           HorizontalPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  surface.FontSize = kFontSize;

  const DrawnAxis axis = drawn_axis(choice, layers);
  // A plot taller than a screen has the axis' labels above it too, so that
  // a row scrolled to is read without scrolling back to the axis.
  std::vector<Row> rows = plot_rows(data, summaries, marks, layers, kTop);
  double top = kTop;
  if (!rows.empty() && rows.back().place.bottom - kTop > kTallPlot) {
    top += kTopLabels;
    rows = plot_rows(data, summaries, marks, layers, top);
  }
  const double axis_y = rows.empty() ? kTop + kBoxBand : rows.back().place.bottom;

  Slots slots(picture);
  place_frame(slots, rows, top, axis_y);
  double bottom = place_axis(slots, surface, axis, top, axis_y, data.unit);
  for (const Row& row : rows) {
    print_name(surface, row.label.empty() ? row.series->name : CellValue::of_text(row.label), row.place.box_centre);
    if (row.has_values() && row.bands.box) place_box(slots, row, axis);
  }
  std::vector<std::string> legend;
  if (layers.histogram) {
    place_histograms(rows, *layers.histogram, axis, surface, slots.bars, slots.baselines, slots.scales);
    if (layers.histogram->label_ends) bottom = place_class_ends(slots, surface, axis, layers.histogram->ends, bottom);
    legend = layers.histogram->legend;
  }
  if (layers.dots && place_dots(rows, axis, slots.dots)) {
    legend.push_back("ドットプロット：値が近すぎて点が重なるため、近い値の点を一つの列に積み上げています");
  }
  surface.FontSize = kLegendFontSize;
  for (const std::string& line : legend) {
    print_at(surface, kFrameLeft, bottom, line);
    bottom += 1.5 * kTwipsPerPoint * kLegendFontSize;
  }
  surface.FontSize = kFontSize;
  slots.hide_rest();
  surface.set_inner_size(single(kWidth), single(bottom + 160));
}

}  // namespace hakohige

// What the horizontal box plot draws above its boxes: histograms and dots.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "figures/dot_stacks.h"
#include "figures/horizontal_layout.h"
#include "figures/text_width.h"

namespace hakohige::horizontal {

namespace {

constexpr float kFrequencyFontSize = 10;
constexpr float kScaleFontSize = 9;
constexpr double kScaleTick = 80;
// Neighbouring bars overlap by a pixel, so that they share one outline.
constexpr double kBarOverlap = 15;
constexpr Colour kBarGrey = Colour::rgb(192, 192, 192);
// Dot sizes tried, largest first: those down to 80 twips until the
// tallest stack fits its band, the smaller ones only where dots of
// different values would overlap.
constexpr double kDotDiameters[] = {120, 100, 80, 65, 50};
constexpr double kStackingDiameter = 80;
constexpr double kDotInk = 0.85;  // of the diameter: a thin gap between dots

struct DotSize {
  double diameter = 0;
  std::vector<std::vector<DotStack>> stacks;  // per row
  std::vector<int> tallest;                   // per row: the most dots in one stack
  bool merged = false;                        // different values share a stack

  bool too_tall(std::size_t row) const { return tallest[row] * diameter > kDotsTallest; }
  bool fits() const {
    for (std::size_t r = 0; r < tallest.size(); ++r) {
      if (too_tall(r)) return false;
    }
    return true;
  }
};

// The values of a row's dots, ascending; none without values or dots.
std::span<const double> sorted_values(const Row& row) {
  if (!row.has_values() || !row.bands.dots) return {};
  return row.summary->sorted;
}

// The stacks of every row with dots of that diameter: equal values alone
// share a stack, unless `merge` lets values closer than a dot share one.
DotSize stacked_at(const std::vector<Row>& rows, const DrawnAxis& axis, double diameter, bool merge) {
  DotSize size{diameter, {}, {}, false};
  for (const Row& row : rows) {
    const std::span<const double> values = sorted_values(row);
    size.stacks.push_back(stack_dots(values, merge ? diameter / axis.scale() : 0));
    int tallest = 0;
    for (const DotStack& s : size.stacks.back()) {
      tallest = std::max(tallest, s.count);
      const auto first = static_cast<std::size_t>(s.first);
      if (values[first] != values[first + static_cast<std::size_t>(s.count) - 1]) size.merged = true;
    }
    size.tallest.push_back(tallest);
  }
  return size;
}

// Whether two dots of that diameter, of different values of one row,
// would overlap.
bool overlap(const std::vector<Row>& rows, const DrawnAxis& axis, double diameter) {
  for (const Row& row : rows) {
    const std::span<const double> values = sorted_values(row);
    for (std::size_t i = 1; i < values.size(); ++i) {
      if (values[i] != values[i - 1] && axis.scale() * (values[i] - values[i - 1]) < diameter) return true;
    }
  }
  return false;
}

// One dot size for all rows, so that a dot means the same everywhere: the
// largest at which no dots overlap and every stack fits its band; where
// none fits, the smallest of the stacking sizes that keeps dots apart,
// with which a row of hundreds of values packs its stacks closer rather
// than every dot growing too small to see. Where even the smallest dots
// of different values overlap, close values share stacks.
DotSize dot_size(const std::vector<Row>& rows, const DrawnAxis& axis) {
  std::optional<DotSize> packed;
  for (const double d : kDotDiameters) {
    if (overlap(rows, axis, d)) continue;
    DotSize size = stacked_at(rows, axis, d, false);
    if (size.fits()) return size;
    if (!packed || d >= kStackingDiameter) packed = std::move(size);
  }
  if (packed) return *packed;
  return stacked_at(rows, axis, kDotDiameters[std::size(kDotDiameters) - 1], true);
}

}  // namespace

void place_histograms(const std::vector<Row>& rows, const HorizontalLayers::Histogram& histogram,
                      const DrawnAxis& axis, Surface& surface, ElementSlots<RectElement>& bars,
                      ElementSlots<LineElement>& baselines, ElementSlots<LineElement>& scales) {
  const std::vector<double>& ends = histogram.ends;
  const double left = axis.x(ends.front()), right = axis.x(ends.back());
  const float saved_size = surface.FontSize;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].bands.histogram) continue;
    const double base = rows[r].place.histogram_bottom;
    baselines.place(line_between(left, base, right, base));
    if (!rows[r].has_values() || rows[r].index >= histogram.rows.size()) continue;
    const HorizontalLayers::Histogram::Bars& row = histogram.rows[rows[r].index];
    surface.FontSize = kFrequencyFontSize;
    for (std::size_t i = 0; i < row.heights.size(); ++i) {
      if (!(row.heights[i] > 0)) continue;
      const double x1 = axis.x(ends[i]), x2 = axis.x(ends[i + 1]);
      const double height = kBarsTallest * row.heights[i] / row.top;
      bars.place({single(x1), single(base - height), single(x2 - x1 + kBarOverlap), single(height), true, true,
                  kBarGrey});
      const std::string& label = row.labels[i];
      const double width = estimated_text_width(label, kFrequencyFontSize);
      if (x2 - x1 < width + 40) continue;  // no room: the bar and the scale
      print_at(surface, (x1 + x2) / 2 - width / 2, base - height - kTwipsPerPoint * kFrequencyFontSize - 20, label);
    }
    // The scale: a line up the frame's right side, a tick and its value
    // at each step.
    surface.FontSize = kScaleFontSize;
    scales.place(line_between(kFrameRight, base, kFrameRight, base - kBarsTallest));
    for (int i = 0; i <= row.ticks.intervals; ++i) {
      const double value = row.ticks.tick(i);
      const double y = base - kBarsTallest * value / row.top;
      scales.place(line_between(kFrameRight, y, kFrameRight + kScaleTick, y));
      print_at(surface, kFrameRight + kScaleTick + 40, y - kTwipsPerPoint / 2 * kScaleFontSize, number_text(value));
    }
  }
  surface.FontSize = saved_size;
  // The 累積相対度数 polygon over the bars, on the scale where 1 is the top.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].bands.histogram || !rows[r].has_values() || rows[r].index >= histogram.rows.size()) continue;
    const std::vector<double>& shares = histogram.rows[rows[r].index].cumulative_relative;
    const double base = rows[r].place.histogram_bottom;
    double x = axis.x(ends.front()), y = base;
    for (std::size_t i = 0; i < shares.size() && i + 1 < ends.size(); ++i) {
      const double next_x = axis.x(ends[i + 1]), next_y = base - kBarsTallest * shares[i];
      baselines.place(line_between(x, y, next_x, next_y, 2));
      x = next_x, y = next_y;
    }
  }
}

bool place_dots(const std::vector<Row>& rows, const DrawnAxis& axis, ElementSlots<MarkElement>& dots) {
  const DotSize size = dot_size(rows, axis);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::span<const double> values = sorted_values(rows[r]);
    const std::vector<DotStack>& stacks = size.stacks[r];
    // A stack too tall for the band packs its dots closer.
    const double pitch = size.too_tall(r) ? kDotsTallest / size.tallest[r] : size.diameter;
    for (const DotStack& stack : stacks) {
      const double x = axis.x(stack.position);
      for (int j = 0; j < stack.count; ++j) {
        const auto at = static_cast<std::size_t>(stack.first + j);
        const bool circle = rows[r].marks->outlier(at, values.size());
        const double y = rows[r].place.dots_bottom - pitch * (j + 0.5);
        dots.place({single(x), single(y), single(size.diameter * kDotInk),
                    circle ? MarkElement::Shape::Circle : MarkElement::Shape::Dot, true});
      }
    }
  }
  return size.merged;
}

}  // namespace hakohige::horizontal

// What the horizontal box plot draws above its boxes: histograms and dots.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "figures/dot_stacks.h"
#include "figures/horizontal_layout.h"
#include "figures/text_width.h"

namespace hakohige::horizontal {

namespace {

constexpr float kFrequencyFontSize = 10;
// Neighbouring bars overlap by a pixel, so that they share one outline.
constexpr double kBarOverlap = 15;
constexpr Colour kBarGrey = Colour::rgb(192, 192, 192);
// Dot sizes tried, largest first, until the tallest stack fits its band.
constexpr double kDotDiameters[] = {120, 100, 80};
constexpr double kDotInk = 0.85;  // of the diameter: a thin gap between dots

struct DotSize {
  double diameter = 0;
  std::vector<std::vector<DotStack>> stacks;  // per row
  std::vector<int> tallest;                   // per row: the most dots in one stack

  bool too_tall(std::size_t row) const { return tallest[row] * diameter > kDotsTallest; }
  bool fits() const {
    for (std::size_t r = 0; r < tallest.size(); ++r) {
      if (too_tall(r)) return false;
    }
    return true;
  }
};

// The values of a row, ascending; none without values.
std::span<const double> sorted_values(const Row& row) {
  if (!row.has_values()) return {};
  return row.summary->sorted;
}

DotSize stacked_at(const std::vector<Row>& rows, const DrawnAxis& axis, double diameter) {
  DotSize size{diameter, {}, {}};
  for (const Row& row : rows) {
    size.stacks.push_back(stack_dots(sorted_values(row), diameter / axis.scale()));
    int tallest = 0;
    for (const DotStack& s : size.stacks.back()) tallest = std::max(tallest, s.count);
    size.tallest.push_back(tallest);
  }
  return size;
}

// One dot size for all rows, so that a dot means the same everywhere: the
// largest at which every row fits, else the smallest, with which a row of
// hundreds of values packs its stacks closer rather than every dot growing
// too small to see.
DotSize dot_size(const std::vector<Row>& rows, const DrawnAxis& axis) {
  DotSize size;
  for (const double d : kDotDiameters) {
    size = stacked_at(rows, axis, d);
    if (size.fits()) break;
  }
  return size;
}

}  // namespace

void place_histograms(const std::vector<Row>& rows, const HorizontalLayers::Histogram& histogram,
                      const DrawnAxis& axis, Surface& surface, ElementSlots<RectElement>& bars,
                      ElementSlots<LineElement>& baselines) {
  const std::vector<double>& ends = histogram.ends;
  int most = 0;
  for (const std::vector<int>& row : histogram.frequencies) {
    for (int f : row) most = std::max(most, f);
  }
  const double left = axis.x(ends.front()), right = axis.x(ends.back());
  const float saved_size = surface.FontSize;
  surface.FontSize = kFrequencyFontSize;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const double base = rows[r].place.histogram_bottom;
    baselines.place(line_between(left, base, right, base));
    if (!rows[r].has_values()) continue;
    const std::vector<int>& frequencies = histogram.frequencies[r];
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
      const int f = frequencies[i];
      if (f == 0) continue;
      const double x1 = axis.x(ends[i]), x2 = axis.x(ends[i + 1]);
      const double height = kBarsTallest * f / most;
      bars.place({single(x1), single(base - height), single(x2 - x1 + kBarOverlap), single(height), true, true,
                  kBarGrey});
      const std::string label = std::to_string(f);
      const double width = estimated_text_width(label, kFrequencyFontSize);
      if (x2 - x1 < width + 40) continue;  // no room: the bar alone
      print_at(surface, (x1 + x2) / 2 - width / 2, base - height - kTwipsPerPoint * kFrequencyFontSize - 20, label);
    }
  }
  surface.FontSize = saved_size;
  if (histogram.cumulative_relative.empty()) return;
  // The 累積相対度数 polygon over the bars, on the scale where 1 is the top.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].has_values() || r >= histogram.cumulative_relative.size()) continue;
    const double base = rows[r].place.histogram_bottom;
    double x = axis.x(ends.front()), y = base;
    for (std::size_t i = 0; i < histogram.cumulative_relative[r].size(); ++i) {
      const double next_x = axis.x(ends[i + 1]), next_y = base - kBarsTallest * histogram.cumulative_relative[r][i];
      baselines.place(line_between(x, y, next_x, next_y, 2));
      x = next_x, y = next_y;
    }
  }
}

void place_dots(const std::vector<Row>& rows, const DrawnAxis& axis, ElementSlots<MarkElement>& dots) {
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
}

}  // namespace hakohige::horizontal

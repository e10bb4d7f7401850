// What the horizontal box plot draws above its boxes: histograms and dots.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "figures/horizontal_layout.h"
#include "figures/text_width.h"
#include "stats/dot_stacks.h"
#include "stats/statistics.h"

namespace hakohige::horizontal {

namespace {

constexpr float kFrequencyFontSize = 10;
// Neighbouring bars overlap by a pixel, so that they share one outline.
constexpr double kBarOverlap = 15;
constexpr Colour kBarGrey = Colour::rgb(192, 192, 192);
// Dot sizes tried, largest first, until the tallest stack fits its band.
constexpr double kDotDiameters[] = {120, 100, 80};
constexpr double kDotInk = 0.85;  // of the diameter: a thin gap between dots

// 「ヒストグラム：10以上15未満から幅 5 ずつ …」, and where the first class
// did not start where it was asked to, a second line that says from where
// it was moved.
std::vector<std::string> legend(const HistogramClasses& classes, const HorizontalExtras& extras, double axis_bottom,
                                int most) {
  std::vector<std::string> lines(1);
  std::string& text = lines.front();
  text = "ヒストグラム：階級は " + number_text(classes.start()) + "以上" + number_text(classes.lower(1)) +
                     "未満から幅 " + number_text(classes.width()) + " ずつ、棒の高さは全系列で共通（最も多い度数 " +
                     std::to_string(most) + "）";
  if (classes.start_moved()) {
    lines.push_back(extras.class_start ? "最初の階級の下端は指定の " + number_text(*extras.class_start)
                                       : "最初の階級の下端は目盛りの " + number_text(axis_bottom));
    lines.back() += " から最小値を含む " + number_text(classes.start()) + " にずらしました";
  }
  return lines;
}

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

DotSize stacked_at(const AnalysisState& state, const std::vector<Row>& rows, const DrawnAxis& axis, double diameter) {
  DotSize size{diameter, {}, {}};
  for (const Row& row : rows) {
    size.stacks.push_back(stack_dots(series_values(state, row.k), diameter / axis.scale()));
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
DotSize dot_size(const AnalysisState& state, const std::vector<Row>& rows, const DrawnAxis& axis) {
  DotSize size;
  for (const double d : kDotDiameters) {
    size = stacked_at(state, rows, axis, d);
    if (size.fits()) break;
  }
  return size;
}

}  // namespace

std::vector<std::string> place_histograms(const AnalysisState& state, const std::vector<Row>& rows, const HistogramClasses& classes,
                             const HorizontalExtras& extras, const DrawnAxis& axis, Surface& surface,
                             ElementSlots<RectElement>& bars, ElementSlots<LineElement>& baselines) {
  std::vector<std::vector<int>> frequencies;
  int most = 0;
  for (const Row& row : rows) {
    frequencies.push_back(classes.frequencies(series_values(state, row.k)));
    for (int f : frequencies.back()) most = std::max(most, f);
  }
  const double left = axis.x(classes.start()), right = axis.x(classes.lower(classes.count()));
  const float saved_size = surface.FontSize;
  surface.FontSize = kFrequencyFontSize;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const double base = rows[r].place.histogram_bottom;
    baselines.place(line_between(left, base, right, base));
    if (series_count(state, rows[r].k) == 0) continue;
    for (int i = 0; i < classes.count(); ++i) {
      const int f = frequencies[r][static_cast<std::size_t>(i)];
      if (f == 0) continue;
      const double x1 = axis.x(classes.lower(i)), x2 = axis.x(classes.lower(i + 1));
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
  return legend(classes, extras, state.AxisBottom, most);
}

void place_dots(const AnalysisState& state, const std::vector<Row>& rows, const DrawnAxis& axis, bool outliers,
                ElementSlots<MarkElement>& dots) {
  const DotSize size = dot_size(state, rows, axis);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::span<const double> values = series_values(state, rows[r].k);
    const std::vector<DotStack>& stacks = size.stacks[r];
    const OutlierTest is_outlier(state, rows[r].k);
    // A stack too tall for the band packs its dots closer.
    const double pitch = size.too_tall(r) ? kDotsTallest / size.tallest[r] : size.diameter;
    for (const DotStack& stack : stacks) {
      const double x = axis.x(stack.position);
      for (int j = 0; j < stack.count; ++j) {
        const double value = values[static_cast<std::size_t>(stack.first + j)];
        const bool circle = outliers && is_outlier(value);
        const double y = rows[r].place.dots_bottom - pitch * (j + 0.5);
        dots.place({single(x), single(y), single(size.diameter * kDotInk),
                    circle ? MarkElement::Shape::Circle : MarkElement::Shape::Dot, true});
      }
    }
  }
}

}  // namespace hakohige::horizontal

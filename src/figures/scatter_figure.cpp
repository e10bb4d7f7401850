/*
 * Draws a scatter plot in a fixed square with a text panel beside it, from values and counts
 * computed beforehand. DrawScatterPlot clears the surface, builds one Scale per axis from the
 * ticks, and passes both to the helpers that draw axes and lines. The helpers share a
 * ScatterWriter, which fills line and mark slots in order, so its finish() must come after the
 * last rule and point. The panel is written after the points because one of its rows depends on
 * whether a dot got a repeat label, and its bottom edge then decides the surface's height.
 */
#include "figures/scatter_figure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "figures/placement.h"
#include "figures/text_width.h"

namespace hakohige {

namespace {

constexpr double kWidth = 15600;
constexpr double kHeight = 10200;
constexpr double kMargin = 300;
constexpr float kFont = 12;
constexpr float kSmallFont = 10.5f;
// The plot's square and the panel beside it.
constexpr double kPlotLeft = 1500, kPlotTop = 900, kPlotSize = 8100;
constexpr double kPanelLeft = kPlotLeft + kPlotSize + 700;
constexpr double kTick = 90;
constexpr float kPointSize = 110;

double line_height(float font) { return 1.45 * kTwipsPerPoint * font; }

// Value to twips on an axis of the plot's square.
class Scale {
 public:
  // The range runs from the first tick to the last, so ticks must ascend. No ticks give 0 to 1 and
  // a single tick t gives t to t + 1, which keeps the division in operator() away from zero.
  Scale(const std::vector<double>& ticks, double from, double to)
      : low_(ticks.empty() ? 0 : ticks.front()), high_(ticks.size() < 2 ? low_ + 1 : ticks.back()), from_(from), to_(to) {}
  // Linear and not clamped, so a value beyond the ticks lands outside the square. With ticks from
  // 0 to 100, x = 50 gives 1500 + 0.5 * 8100 = 5550. The y scale has its from at the bottom, so y
  // = 25 gives 9000 - 0.25 * 8100 = 6975.
  double operator()(double v) const { return from_ + (v - low_) / (high_ - low_) * (to_ - from_); }
  double low() const { return low_; }
  double high() const { return high_; }

 private:
  // low_ must stay declared before high_, whose initializer reads it.
  double low_, high_, from_, to_;
};

std::string shown(const Computed& number, ShownDigits digits) {
  return shown_number(number, digits);
}

// 「y = x」, 「y = 10x」
std::string line_name(double k) { return k == 1 ? std::string("y = x") : "y = " + number_text(k) + "x"; }

// The part of y = k x inside the plot, as x from and to; none where the
// line passes it by.
std::optional<std::pair<double, double>> inside(double k, const Scale& sx, const Scale& sy) {
  double from = sx.low(), to = sx.high();
  // A level line has no x where it meets the plot's bottom or top, and the division below would
  // fail; it is either inside over the full width or not at all.
  if (k == 0) {
    if (sy.low() > 0 || sy.high() < 0) return std::nullopt;
    return std::pair{from, to};
  }
  // The x values where the line crosses the bottom and the top; a negative k reverses their order.
  // With both axes from 0 to 100 and k = 2 they are 0 and 50, so the line is drawn from x = 0 to
  // 50.
  double a = sy.low() / k, b = sy.high() / k;
  if (a > b) std::swap(a, b);
  from = std::max(from, a);
  to = std::min(to, b);
  // A line that only touches a corner has no length and counts as outside.
  if (!(from < to)) return std::nullopt;
  return std::pair{from, to};
}

// Makes its slots anew for each drawing, while the elements behind them stay in the picture and
// are used again. It holds references into the picture, which must outlive it.
class ScatterWriter {
 public:
  explicit ScatterWriter(ScatterPicture& picture)
      : surface_(picture.surface), rules_(picture.Rules), points_(picture.Points) {}

  void print(double x, double y, float font, const std::string& text) {
    surface_.FontSize = font;
    print_at(surface_, x, y, text);
  }
  void rule(double x1, double y1, double x2, double y2, int width = 1, LineStyle style = LineStyle::Solid) {
    rules_.place(line_between(x1, y1, x2, y2, width, style));
  }
  void point(double x, double y) {
    points_.place({single(x), single(y), kPointSize, MarkElement::Shape::Dot, true, 1});
  }
  // Hides the elements this drawing did not use, such as dots left from an earlier one with more
  // points.
  void finish() {
    rules_.hide_rest();
    points_.hide_rest();
    surface_.FontSize = kFont;
  }

 private:
  Surface& surface_;
  ElementSlots<LineElement> rules_;
  ElementSlots<MarkElement> points_;
};

void draw_axes(ScatterWriter& out, const ScatterInput& input, const Scale& sx, const Scale& sy) {
  const double right = kPlotLeft + kPlotSize, bottom = kPlotTop + kPlotSize;
  out.rule(kPlotLeft, kPlotTop, right, kPlotTop);
  out.rule(kPlotLeft, bottom, right, bottom);
  out.rule(kPlotLeft, kPlotTop, kPlotLeft, bottom);
  out.rule(right, kPlotTop, right, bottom);
  const double text_height = line_height(kSmallFont);
  for (const double tick : input.x_ticks) {
    const double x = sx(tick);
    const std::string label = number_text(tick);
    out.rule(x, bottom, x, bottom + kTick);
    out.print(x - estimated_text_width(label, kSmallFont) / 2, bottom + kTick + 20, kSmallFont, label);
  }
  for (const double tick : input.y_ticks) {
    const double y = sy(tick);
    const std::string label = number_text(tick);
    out.rule(kPlotLeft - kTick, y, kPlotLeft, y);
    out.print(kPlotLeft - kTick - 40 - estimated_text_width(label, kSmallFont), y - text_height / 2, kSmallFont, label);
  }
  out.print(kPlotLeft + kPlotSize / 2 - estimated_text_width(input.x_caption, kFont) / 2,
            bottom + kTick + 40 + text_height, kFont, input.x_caption);
  // Centred over the y axis, but a long caption starts no further left than 150 twips: one 3000
  // wide would otherwise start at 0.
  out.print(std::max(kMargin / 2, kPlotLeft - estimated_text_width(input.y_caption, kFont) / 2),
            kPlotTop - 60 - line_height(kFont), kFont, input.y_caption);
}

void draw_lines(ScatterWriter& out, const ScatterInput& input, const Scale& sx, const Scale& sy) {
  const double right = kPlotLeft + kPlotSize, bottom = kPlotTop + kPlotSize;
  const PairStatistics& p = input.statistics;
  // Without points there are no means to place the lines at.
  if (input.mean_lines && p.count > 0) {
    const double x = sx(p.mean_x.value), y = sy(p.mean_y.value);
    out.rule(x, kPlotTop, x, bottom, 1, LineStyle::Dotted);
    out.rule(kPlotLeft, y, right, y, 1, LineStyle::Dotted);
    // Named at the bottom and the left, away from where lines through the
    // origin leave the square (the top and the right).
    out.print(x + 40, bottom - line_height(kSmallFont) - 30, kSmallFont, "x = x̄");
    out.print(kPlotLeft + 40, y - line_height(kSmallFont) - 10, kSmallFont, "y = ȳ");
    // The sign of (x − x̄)(y − ȳ) in each quadrant, and with the counts on,
    // how many points lie there: why the covariance has its sign.
    const QuadrantCounts& q = *input.mean_lines;
    // qx and qy give the quadrant's direction from the crossing of the means. Positive qy means
    // up, hence a smaller y on the surface.
    const auto sign = [&](double qx, double qy, const char* mark, int count) {
      const std::string text = input.counts ? std::string(mark) + " " + std::to_string(count) + " 個" : std::string(mark);
      const double width = estimated_text_width(text, kSmallFont), height = line_height(kSmallFont);
      const double at_x = qx > 0 ? x + 120 : x - 120 - width, at_y = qy > 0 ? y - 120 - height : y + 120;
      // Where a mean lies so near the frame that the text would not fit in its quadrant, the text
      // is left out rather than moved into another one.
      if (at_x > kPlotLeft && at_x + width < right && at_y > kPlotTop && at_y + height < bottom) {
        out.print(at_x, at_y, kSmallFont, text);
      }
    };
    sign(1, 1, "＋", q.upper_right);
    sign(-1, 1, "−", q.upper_left);
    sign(-1, -1, "＋", q.lower_left);
    sign(1, -1, "−", q.lower_right);
  }
  for (const ScatterLine& line : input.lines) {
    const auto span = inside(line.k, sx, sy);
    if (!span) continue;
    const double x1 = sx(span->first), y1 = sy(line.k * span->first);
    const double x2 = sx(span->second), y2 = sy(line.k * span->second);
    out.rule(x1, y1, x2, y2, 2);
    // The name at the end that lies higher up, inside the square.
    const bool second_higher = y2 < y1;
    // For y = x on equal axes this is the top right corner, so the name goes left of the end and
    // below it, clear of the frame. The clamp needs a name no wider than the square less 80 twips,
    // or its limits would cross.
    const double ex = second_higher ? x2 : x1, ey = second_higher ? y2 : y1;
    const std::string name = line_name(line.k);
    const double width = estimated_text_width(name, kSmallFont);
    out.print(std::clamp(ex - width - 60, kPlotLeft + 40, right - width - 40),
              std::clamp(ey + 40, kPlotTop + 30, bottom - line_height(kSmallFont) - 30), kSmallFont, name);
  }
}

// Writes the rows downwards and returns the y below the last one, from which the caller sizes the
// surface. Each call of row() moves y on by the height of its own font.
double draw_panel(ScatterWriter& out, const ScatterInput& input, ShownDigits digits, bool repeated) {
  const PairStatistics& p = input.statistics;
  double y = kPlotTop;
  const auto row = [&](const std::string& text, float font = kFont) {
    out.print(kPanelLeft, y, font, text);
    y += line_height(font);
  };
  row("n = " + std::to_string(p.count));
  row("x の平均値 x̄ = " + shown(p.mean_x, digits));
  row("y の平均値 ȳ = " + shown(p.mean_y, digits));
  row("x の標準偏差 sx = " + shown(p.sd_x, digits));
  row("y の標準偏差 sy = " + shown(p.sd_y, digits));
  row("共分散 sxy = " + shown(p.covariance, digits));
  // The coefficient is missing when a standard deviation is 0, and the row then says so instead of
  // showing a number.
  row(p.correlation ? "相関係数 r = " + shown(Computed{*p.correlation, std::nullopt}, digits)
                    : std::string("相関係数 r：標準偏差が 0 のため、ありません"));
  if (!digits.as_computed()) row(std::string("（") + caption_of(digits) + "）", kSmallFont);
  if (input.counts) {
    y += line_height(kSmallFont) / 2;
    if (input.mean_lines) {
      const QuadrantCounts& q = *input.mean_lines;
      row("x = x̄、y = ȳ で分けた点の数", kSmallFont);
      row("　左上 " + std::to_string(q.upper_left) + " 個　右上 " + std::to_string(q.upper_right) + " 個", kSmallFont);
      row("　左下 " + std::to_string(q.lower_left) + " 個　右下 " + std::to_string(q.lower_right) + " 個", kSmallFont);
      if (q.on_a_line > 0) row("　線上 " + std::to_string(q.on_a_line) + " 個", kSmallFont);
    }
    for (const ScatterLine& line : input.lines) {
      row(line_name(line.k) + " で分けた点の数", kSmallFont);
      std::string counts = "　上側 " + std::to_string(line.sides.above) + " 個　下側 " + std::to_string(line.sides.below) + " 個";
      if (line.sides.on > 0) counts += "　線上 " + std::to_string(line.sides.on) + " 個";
      row(counts, kSmallFont);
    }
  }
  if (!input.notes.empty() || repeated) y += line_height(kSmallFont) / 2;
  if (repeated) row("×2 などは、同じ位置に重なった点の個数", kSmallFont);
  // A note too long for the panel goes on in lines, each broken after a
  // 「、」 or a blank.
  const double room = kWidth - kMargin / 2 - kPanelLeft;
  // Each note is cut into pieces that keep their closing 「、」 or blank, and pieces are gathered
  // until the next would pass the room.
  for (const std::string& note : input.notes) {
    std::string line;
    std::size_t from = 0;
    while (from < note.size()) {
      std::size_t to = note.find_first_of(" ", from);
      const std::size_t comma = note.find("、", from);
      // Positions count bytes and 「、」 takes several, so to is set to its last byte; the cut at to
      // + 1 then cannot split the character.
      if (comma != std::string::npos && (to == std::string::npos || comma < to)) to = comma + std::string("、").size() - 1;
      const std::string piece = note.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
      // The check needs a line already begun, so a piece wider than the panel is printed whole
      // instead of being held back. Lines after the first begin with a wide blank.
      if (!line.empty() && estimated_text_width(line + piece, kSmallFont) > room) {
        row(line, kSmallFont);
        line = "　";
      }
      line += piece;
      from = to == std::string::npos ? note.size() : to + 1;
    }
    if (!line.empty()) row(line, kSmallFont);
  }
  return y;
}

}  // namespace

ScatterPicture::ScatterPicture()
    : surface(single(kWidth), single(kHeight), kFont, Colour::rgb(255, 255, 255)),
      Rules(LineElement{0, 0, 0, 0, false}),
      Points(MarkElement{0, 0, kPointSize, MarkElement::Shape::Dot, false, 1}) {}

void DrawScatterPlot(const ScatterInput& input, ShownDigits digits, ScatterPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  surface.PrintWidth = 0;
  ScatterWriter out(picture);
  const Scale sx(input.x_ticks, kPlotLeft, kPlotLeft + kPlotSize);
  // From the bottom up, since y on the surface grows downwards.
  const Scale sy(input.y_ticks, kPlotTop + kPlotSize, kPlotTop);
  draw_axes(out, input, sx, sy);
  draw_lines(out, input, sx, sy);
  bool repeated = false;
  for (std::size_t i = 0; i < input.x.size() && i < input.y.size(); ++i) {
    const double x = sx(input.x[i]), y = sy(input.y[i]);
    out.point(x, y);
    // repeats may be empty or shorter than the points. A 0 marks a point without a label, and its
    // dot is still drawn.
    if (i < input.repeats.size() && input.repeats[i] > 1) {
      out.print(x + kPointSize / 2 + 20, y - line_height(kSmallFont) + 20, kSmallFont, "×" + std::to_string(input.repeats[i]));
      repeated = true;
    }
  }
  const double panel_bottom = draw_panel(out, input, digits, repeated);
  out.finish();
  // The height grows only for a long panel: one ending at 11000 gives 11300, while one ending at
  // 9000 keeps 10200.
  surface.set_inner_size(single(kWidth), single(std::max(kHeight, panel_bottom + kMargin)));
}

}  // namespace hakohige

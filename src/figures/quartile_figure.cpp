#include "figures/quartile_figure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "figures/placement.h"
#include "figures/text_width.h"
#include "stats/statistics_text.h"

namespace hakohige {

namespace {

constexpr double kWidth = 15600;
constexpr double kMargin = 300;
constexpr float kTitleFont = 14.25f;
constexpr float kTextFont = 12;
constexpr float kSmallFont = 9;
constexpr int kMostPerRow = 12;  // n <= 12 in one row

// One row of values, from its top.
constexpr double kMedianLabelY = 0;
constexpr double kQuartileLabelY = 220;
constexpr double kNumberY = 440;
constexpr double kValueY = 680;
constexpr double kMarkTop = 640, kMarkBottom = 1020;
constexpr double kBracketY = 1120, kBracketEnd = 1050;
constexpr double kBracketLabelY = 1160;
constexpr double kRowHeight = 1500;

double line_height(float font) { return 1.5 * kTwipsPerPoint * font; }

// The values in rows of cells, twelve to a row unless they are too wide.
class Grid {
 public:
  Grid(double top, double widest_value) {
    const double available = kWidth - 2 * kMargin;
    per_row_ = std::clamp(static_cast<int>(available / (widest_value + 200)), 1, kMostPerRow);
    cell_ = available / per_row_;
    top_ = top;
  }

  int row_of(int position) const { return (position - 1) / per_row_; }
  double cell_left(int position) const { return kMargin + ((position - 1) % per_row_) * cell_; }
  double cell_right(int position) const { return cell_left(position) + cell_; }
  double row_top(int row) const { return top_ + row * kRowHeight; }
  double y(int position, double offset) const { return row_top(row_of(position)) + offset; }
  int rows_for(int count) const { return count == 0 ? 0 : row_of(count) + 1; }

  // The pieces of a range that lie in one row each.
  std::vector<PositionRange> by_row(const PositionRange& range) const {
    std::vector<PositionRange> pieces;
    for (int first = range.first; first <= range.last;) {
      const int last = std::min(range.last, (row_of(first) + 1) * per_row_);
      pieces.push_back({first, last});
      first = last + 1;
    }
    return pieces;
  }

 private:
  int per_row_ = kMostPerRow;
  double cell_ = 0;
  double top_ = 0;
};

class QuartileWriter {
 public:
  QuartileWriter(QuartilePicture& picture) : surface_(picture.surface), brackets_(picture.Brackets), marks_(picture.Marks) {}

  void print(double x, double y, float font, const std::string& text) {
    surface_.FontSize = font;
    print_at(surface_, x, y, text);
  }
  void print_centred(double centre, double y, float font, const std::string& text) {
    print(centre - estimated_text_width(text, font) / 2, y, font, text);
  }

  // A see-through rectangle round the cells of the range, inset from the
  // cells' edges (more for a quartile, so that it shows inside a median's).
  void mark(const Grid& grid, const PositionRange& range, double inset, const char* label, double label_y) {
    for (const PositionRange& piece : grid.by_row(range)) {
      const double left = grid.cell_left(piece.first) + inset, right = grid.cell_right(piece.last) - inset;
      const double top = grid.y(piece.first, kMarkTop + inset / 4), bottom = grid.y(piece.first, kMarkBottom - inset / 4);
      marks_.place({single(left), single(top), single(right - left), single(bottom - top), true, false});
      print_centred((left + right) / 2, grid.y(piece.first, label_y), kSmallFont, label);
    }
  }

  // A bracket under the cells of a half, open where it goes on in the next
  // row; its label at its start.
  void bracket(const Grid& grid, const PositionRange& half, const std::string& label) {
    for (const PositionRange& piece : grid.by_row(half)) {
      const double left = grid.cell_left(piece.first) + 60, right = grid.cell_right(piece.last) - 60;
      const double y = grid.y(piece.first, kBracketY);
      brackets_.place(line_between(left, y, right, y));
      if (piece.first == half.first) brackets_.place(line_between(left, y, left, grid.y(piece.first, kBracketEnd)));
      if (piece.last == half.last) brackets_.place(line_between(right, y, right, grid.y(piece.first, kBracketEnd)));
    }
    if (half.size() > 0) print(grid.cell_left(half.first) + 60, grid.y(half.first, kBracketLabelY), kSmallFont, label);
  }

  void finish() {
    brackets_.hide_rest();
    marks_.hide_rest();
  }

 private:
  Surface& surface_;
  ElementSlots<LineElement> brackets_;
  ElementSlots<RectElement> marks_;
};

// A value as it stands in a sum, as written: a negative one in
// parentheses. (Built by appending: GCC 12 warns falsely on "(" + text.)
std::string operand(double v, const std::string& written) {
  if (v >= 0) return written;
  std::string text = "(";
  text += written;
  text += ')';
  return text;
}

// 「31」, or as rounded: 「7.20」, 「7.25 ≒ 7.3」.
std::string result_text(const Computed& result, ShownDigits digits) {
  if (digits.as_computed()) return number_text(result.value);
  const RoundedNumber rounded = round_half_up(result, digits.decimals);
  if (rounded.exact) return rounded.text;
  return number_text(result.value) + " ≒ " + rounded.text;
}

// The value at position n (1 to N) of sorted values.
double at_position(const std::vector<double>& sorted, int n) { return sorted[static_cast<std::size_t>(n - 1)]; }

// The sorted values as written, position n at n - 1.
class WrittenValues {
 public:
  WrittenValues(const std::vector<double>& sorted, std::span<const std::string> written)
      : sorted_(sorted), written_(written) {}
  std::string at(int n) const {
    const auto i = static_cast<std::size_t>(n - 1);
    return i < written_.size() && !written_[i].empty() ? written_[i] : number_text(sorted_[i]);
  }

 private:
  const std::vector<double>& sorted_;
  std::span<const std::string> written_;
};

// 「第１四分位数 ＝ (2番目 + 3番目) ÷ 2 ＝ (29 + 33) ÷ 2 ＝ 31」
std::string computation(const char* name, const PositionRange& range, const std::vector<double>& sorted,
                        const WrittenValues& written, const Computed& result, ShownDigits digits) {
  std::string text = std::string(name) + " ＝ ";
  if (range.size() == 1) return text + std::to_string(range.first) + "番目 ＝ " + result_text(result, digits);
  return text + "(" + std::to_string(range.first) + "番目 + " + std::to_string(range.last) + "番目) ÷ 2 ＝ (" +
         written.at(range.first) + " + " + operand(at_position(sorted, range.last), written.at(range.last)) +
         ") ÷ 2 ＝ " + result_text(result, digits);
}

// The explanation in its sentences, one line each, the data's size and
// the median on the first.
std::vector<std::string> sentences(const std::string& text) {
  std::vector<std::string> lines;
  const std::string stop = "。";
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(stop, from)) != std::string::npos; from = at + stop.size()) {
    lines.push_back(text.substr(from, at + stop.size() - from));
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  if (lines.size() >= 2) {
    lines[0] += lines[1];
    lines.erase(lines.begin() + 1);
  }
  return lines;
}

}  // namespace

QuartilePicture::QuartilePicture()
    : surface(single(kWidth), 0, kTitleFont, Colour::rgb(255, 255, 255)),
      Brackets(LineElement{0, 0, 0, 0, false}),
      Marks(RectElement{0, 0, 0, 0, false, false}) {}

void DrawQuartileSteps(const Series& series, const SeriesSummary& summary, ShownDigits digits,
                       QuartilePicture& picture, std::span<const std::string> written_texts) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  QuartileWriter out(picture);

  const std::vector<double>& v = summary.sorted;
  const int n = summary.count();
  const QuartilePositions& p = summary.positions;
  const WrittenValues written(v, written_texts);

  double y = kMargin;
  const std::string name = text_form(series.name);
  out.print(kMargin, y, kTitleFont,
            n == 0 ? name + "：値がありません" : name + "：" + std::to_string(n) + "個の値を小さい順に並べて、四分位数を求める");
  y += line_height(kTitleFont) + 80;
  for (const std::string& sentence : sentences(quartile_explanation(p))) {
    out.print(kMargin, y, kTextFont, sentence);
    y += line_height(kTextFont);
  }
  if (n > 0) {
    const FiveNumbers& f = summary.five;
    y += 80;
    out.print(kMargin, y, kTextFont, computation("中央値", p.median, v, written, f.median, digits));
    out.print(kMargin, y += line_height(kTextFont), kTextFont,
              computation("第１四分位数", p.lower_quartile, v, written, f.lower_quartile, digits));
    out.print(kMargin, y += line_height(kTextFont), kTextFont,
              computation("第３四分位数", p.upper_quartile, v, written, f.upper_quartile, digits));
    y += line_height(kTextFont);
  }

  double widest = 0;
  for (int i = 1; i <= n; ++i) widest = std::max(widest, estimated_text_width(written.at(i), kTextFont));
  const Grid grid(y + 200, widest);
  for (int i = 1; i <= n; ++i) {
    const double centre = (grid.cell_left(i) + grid.cell_right(i)) / 2;
    out.print_centred(centre, grid.y(i, kNumberY), kSmallFont, std::to_string(i));
    out.print_centred(centre, grid.y(i, kValueY), kTextFont, written.at(i));
  }
  if (n > 0) {
    out.mark(grid, p.median, 40, "中央値", kMedianLabelY);
    if (p.lower_quartile == p.upper_quartile) {  // one value: its own quartiles
      out.mark(grid, p.lower_quartile, 110, "第１・第３四分位数", kQuartileLabelY);
    } else {
      out.mark(grid, p.lower_quartile, 110, "第１四分位数", kQuartileLabelY);
      out.mark(grid, p.upper_quartile, 110, "第３四分位数", kQuartileLabelY);
    }
    out.bracket(grid, p.lower_half, "下位" + std::to_string(p.half) + "個");
    out.bracket(grid, p.upper_half, "上位" + std::to_string(p.half) + "個");
  }
  out.finish();
  surface.FontSize = kTitleFont;
  surface.set_inner_size(single(kWidth), single(grid.row_top(grid.rows_for(n)) + kMargin));
}

}  // namespace hakohige

#include "figures/correlation_figures.h"

#include <algorithm>
#include <cmath>

#include "figures/placement.h"
#include "figures/text_table.h"
#include "figures/text_width.h"

namespace hakohige {

namespace {

constexpr double kWidth = 15600;
constexpr double kMargin = 300;
constexpr float kTitleFont = 14.25f;
constexpr float kFont = 11;

// A cell: as computed, or rounded as the setting says.
std::string cell(const Computed& number, ShownDigits digits) {
  return shown_number(number, digits);
}

// 「31」, or as rounded: 「7.20」, 「7.25 ≒ 7.3」.
std::string result(const Computed& number, ShownDigits digits) {
  if (digits.as_computed()) return number_text(number.value);
  const RoundedNumber rounded = round_half_up(number, digits.decimals);
  if (rounded.exact) return rounded.text;
  return number_text(number.value) + " ≒ " + rounded.text;
}

// The tables of two variables fill the figure's width, compact, numbers
// right-aligned.
TextTable two_variable_table(double width) {
  TextTable table;
  table.width = width;
  table.numbers_right = true;
  table.look = kCompactTableLook;
  return table;
}

Computed plain(double v) { return {v, std::nullopt}; }

std::vector<std::string> cells_of(const std::string& first, const DeviationRow& row, ShownDigits digits) {
  return {first, cell(row.x, digits), cell(row.y, digits), cell(row.dx, digits), cell(row.dy, digits),
          cell(row.dx2, digits), cell(row.dy2, digits), cell(row.dxdy, digits)};
}

// The surface cleared and shown, the title at its top; returns the y below
// the title.
double start_page(Surface& surface, const std::string& title) {
  surface.Visible = true;
  surface.Cls();
  surface.FontSize = kTitleFont;
  print_at(surface, kMargin, kMargin, title);
  return kMargin + line_height(kTitleFont);
}

}  // namespace

TextTablePicture::TextTablePicture()
    : surface(single(kWidth), 0, kFont, Colour::rgb(255, 255, 255)), Rules(LineElement{0, 0, 0, 0, false}) {}

void DrawCorrelationSteps(const std::string& title, const DeviationTable& table, const PairStatistics& p,
                          const std::vector<std::string>& notes, ShownDigits digits, TextTablePicture& picture) {
  Surface& surface = picture.surface;
  ElementSlots<LineElement> rules(picture.Rules);
  double y = start_page(surface, title) + 60;
  surface.FontSize = kFont;
  for (const std::string& note : notes) {
    print_at(surface, kMargin, y, note);
    y += line_height(kFont);
  }
  y += 60;

  TextTable grid = two_variable_table(kWidth - 2 * kMargin);
  grid.headers = {"番号", "x", "y", "x − x̄", "y − ȳ", "(x − x̄)²", "(y − ȳ)²", "(x − x̄)(y − ȳ)"};
  for (std::size_t i = 0; i < table.rows.size(); ++i) grid.rows.push_back(cells_of(std::to_string(i + 1), table.rows[i], digits));
  grid.double_rule_before = {grid.rows.size()};
  grid.rows.push_back(cells_of("合計", table.sums, digits));
  grid.rows.push_back(cells_of("平均", table.means, digits));
  const TableCorner table_extent = place_table(surface, rules, grid, kMargin, y, kFont);
  y = table_extent.bottom + 200;

  surface.FontSize = kFont + 1;
  const auto line = [&](const std::string& text) {
    print_at(surface, kMargin, y, text);
    y += line_height(kFont + 1);
  };
  if (p.count == 0) {
    line("組になる値がありません。");
  } else {
    line("x の分散 sx² ＝ (x − x̄)² の平均 ＝ " + result(p.variance_x, digits) + "、 標準偏差 sx ＝ √" +
         number_text(p.variance_x.value) + " ＝ " + result(p.sd_x, digits));
    line("y の分散 sy² ＝ (y − ȳ)² の平均 ＝ " + result(p.variance_y, digits) + "、 標準偏差 sy ＝ √" +
         number_text(p.variance_y.value) + " ＝ " + result(p.sd_y, digits));
    line("共分散 sxy ＝ (x − x̄)(y − ȳ) の平均 ＝ " + result(p.covariance, digits));
    if (p.correlation) {
      line("相関係数 r ＝ sxy ÷ (sx × sy) ＝ " + number_text(p.covariance.value) + " ÷ (" + number_text(p.sd_x.value) +
           " × " + number_text(p.sd_y.value) + ") ＝ " + result(plain(*p.correlation), digits));
    } else {
      line("相関係数 r：標準偏差が 0 の変量があるため、求められません。");
    }
  }
  rules.hide_rest();
  surface.FontSize = kFont;
  surface.set_inner_size(single(std::max(kWidth, table_extent.right + kMargin)), single(y + kMargin));
}

std::vector<std::vector<std::string>> correlation_cells(const CorrelationMatrix& matrix, ShownDigits digits) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header = {""};
  for (const std::string& name : matrix.names) header.push_back(name);
  rows.push_back(header);
  for (std::size_t i = 0; i < matrix.names.size(); ++i) {
    std::vector<std::string> row = {matrix.names[i]};
    for (const std::optional<double>& r : matrix.r[i]) row.push_back(r ? cell(plain(*r), digits) : "−");
    rows.push_back(row);
  }
  return rows;
}

void DrawCorrelationList(const CorrelationMatrix& matrix, ShownDigits digits, TextTablePicture& picture) {
  Surface& surface = picture.surface;
  ElementSlots<LineElement> rules(picture.Rules);
  double y = start_page(surface, "相関係数の一覧（2 つの系列の同じ行の値を組にする）") + 100;
  if (!digits.as_computed()) {
    surface.FontSize = kFont;
    print_at(surface, kMargin, y, std::string("数値は") + caption_of(digits));
    y += line_height(kFont);
  }
  std::vector<std::vector<std::string>> cells = correlation_cells(matrix, digits);
  TextTable grid = two_variable_table(kWidth - 2 * kMargin);
  grid.headers = cells.front();
  grid.rows.assign(cells.begin() + 1, cells.end());
  const TableCorner extent = place_table(surface, rules, grid, kMargin, y, kFont + 1);
  y = extent.bottom + 150;
  surface.FontSize = kFont;
  for (const std::string& note : matrix.notes) {
    print_at(surface, kMargin, y, note);
    y += line_height(kFont);
  }
  rules.hide_rest();
  surface.set_inner_size(single(std::max(kWidth, extent.right + kMargin)), single(y + kMargin));
}

}  // namespace hakohige

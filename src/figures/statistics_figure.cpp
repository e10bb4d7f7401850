#include "figures/statistics_figure.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "figures/placement.h"
#include "figures/figure_layout.h"
#include "figures/text_width.h"
#include "stats/statistics_text.h"

namespace hakohige {

namespace {

constexpr float kWidth = 20160;  // 14 inches
constexpr double kMargin = 150;
constexpr double kPad = 80;  // text to the line on its left, and room on its right
constexpr double kLargestFont = 14.25;
constexpr double kSmallestFont = 9;
constexpr double kRowInEms = 1.8;
constexpr double kNameColumnLimit = 2400;
constexpr double kOutliersColumnLimit = 3600;
constexpr std::size_t kOutliersColumn = kStatisticsColumns - 1;

struct SeriesRow {
  std::array<std::string, kStatisticsColumns> cells;
  std::vector<double> outliers;
};

// What each column's texts need at a font size, the name and the outliers
// columns within their limits (a longer name prints smaller, a longer list
// is cut).
std::array<double, kStatisticsColumns> needed_widths(const std::vector<SeriesRow>& rows, double font) {
  std::array<double, kStatisticsColumns> widths{};
  for (std::size_t j = 0; j < kStatisticsColumns; ++j) {
    double w = estimated_text_width(statistics_headers()[j], font);
    for (const SeriesRow& row : rows) w = std::max(w, estimated_text_width(row.cells[j], font));
    widths[j] = w + 2 * kPad;
  }
  widths[0] = std::min(widths[0], kNameColumnLimit);
  widths[kOutliersColumn] = std::min(widths[kOutliersColumn], kOutliersColumnLimit);
  return widths;
}

struct Columns {
  double font = kLargestFont;
  std::array<double, kStatisticsColumns + 1> left{};  // left[j], and the right edge last
};

// The largest font at which every column gets what it needs; the width
// left over goes to all columns alike.
Columns lay_out_columns(const std::vector<SeriesRow>& rows) {
  const double available = kWidth - 2 * kMargin;
  Columns columns;
  std::array<double, kStatisticsColumns> widths{};
  double total = 0;
  for (columns.font = kLargestFont;; columns.font -= 0.5) {
    widths = needed_widths(rows, columns.font);
    total = 0;
    for (double w : widths) total += w;
    if (total <= available || columns.font <= kSmallestFont) break;
  }
  // Texts too long even at the smallest font widen the table, rather than
  // run into each other.
  const double share = std::max(0.0, available - total) / kStatisticsColumns;
  columns.left[0] = kMargin;
  for (std::size_t j = 0; j < kStatisticsColumns; ++j) columns.left[j + 1] = columns.left[j] + widths[j] + share;
  return columns;
}

// As many outliers as the cell holds, then "…" (a twip of slack for the
// rounding of the column edges).
std::string fitted_outliers(const SeriesRow& row, double width, double font) {
  std::string text = row.cells[kOutliersColumn];
  for (std::size_t shown = row.outliers.size(); shown > 0 && estimated_text_width(text, font) > width + 1;) {
    text = outliers_text(row.outliers, --shown);
  }
  return text;
}

class TableWriter {
 public:
  TableWriter(StatisticsPicture& picture, const Columns& columns, double top)
      : picture_(picture), rules_(picture.Rules), columns_(columns), top_(top), row_height_(kRowInEms * columns.font * kTwipsPerPoint) {}

  double row_top(int row) const { return top_ + row * row_height_; }

  // A text in its cell, in the middle of the row's height; a name too wide
  // for its column prints smaller.
  void print_cell(int row, std::size_t column, const std::string& text) {
    if (text.empty()) return;
    Surface& surface = picture_.surface;
    const double width = columns_.left[column + 1] - columns_.left[column] - 2 * kPad;
    const double font = column == 0 ? fitting_font_size(text, width, columns_.font, kSmallestFont) : columns_.font;
    surface.FontSize = single(font);
    print_at(surface, columns_.left[column] + kPad, row_top(row) + (row_height_ - font * kTwipsPerPoint) / 2, text);
  }

  void rule(double x1, double y1, double x2, double y2, int width = 1) {
    rules_.place(line_between(x1, y1, x2, y2, width));
  }

  // Every row's upper line (the header's lower one thicker), the bottom
  // line, and the column lines from top to bottom.
  void rules(int row_count) {
    const double left = columns_.left.front(), right = columns_.left.back();
    for (int r = 0; r <= row_count; ++r) rule(left, row_top(r), right, row_top(r), r == 1 ? 2 : 1);
    for (double x : columns_.left) rule(x, row_top(0), x, row_top(row_count));
    rules_.hide_rest();
  }

 private:
  StatisticsPicture& picture_;
  ElementSlots<LineElement> rules_;
  const Columns& columns_;
  double top_;
  double row_height_;
};

}  // namespace

StatisticsPicture::StatisticsPicture()
    : surface(kWidth, 0, single(kLargestFont), Colour::rgb(255, 255, 255)), Rules(LineElement{0, 0, 0, 0, false}) {}

void DrawStatisticsTable(const DataSet& data, std::span<const SeriesStatistics> statistics, ShownDigits digits,
                         StatisticsPicture& picture, std::span<const std::string> lines_below) {
  std::vector<SeriesRow> rows;
  for (std::size_t i = 0; i < data.series.size() && i < statistics.size(); ++i) {
    rows.push_back({statistics_cells(data.series[i].name, statistics[i], digits), statistics[i].outliers});
  }
  const Columns columns = lay_out_columns(rows);
  const double line = columns.font * kTwipsPerPoint;

  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  // The unit above the table's top-left corner, as on the box plot; above
  // its right end, how the numbers were rounded, if they were.
  surface.FontSize = single(columns.font);
  print_at(surface, kMargin, kMargin, unit_text(data.unit));
  if (!digits.as_computed()) {
    const std::string rounding = caption_of(digits);
    print_at(surface, columns.left.back() - estimated_text_width(rounding, columns.font), kMargin, rounding);
  }

  TableWriter table(picture, columns, kMargin + 1.6 * line);
  for (std::size_t j = 0; j < kStatisticsColumns; ++j) table.print_cell(0, j, statistics_headers()[j]);
  const double outliers_width = columns.left[kOutliersColumn + 1] - columns.left[kOutliersColumn] - 2 * kPad;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SeriesRow& row = rows[r];
    row.cells[kOutliersColumn] = fitted_outliers(row, outliers_width, columns.font);
    for (std::size_t j = 0; j < kStatisticsColumns; ++j) table.print_cell(static_cast<int>(r) + 1, j, row.cells[j]);
  }
  const int row_count = static_cast<int>(rows.size()) + 1;
  table.rules(row_count);
  double bottom = table.row_top(row_count);
  surface.FontSize = single(columns.font);
  for (const std::string& text : lines_below) {
    print_at(surface, kMargin, bottom + 0.6 * line, text);
    bottom += 1.6 * line;
  }
  surface.set_inner_size(single(std::max<double>(kWidth, columns.left.back() + kMargin)),
                         single(bottom + kMargin + (lines_below.empty() ? 0 : 0.6 * line)));
}

}  // namespace hakohige

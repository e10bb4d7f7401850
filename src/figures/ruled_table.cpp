/*
 * Measures what each column's texts need, shrinks the font while the sum exceeds the given width,
 * then prints the cells between ruled lines. The column edges computed once serve both the texts
 * and the rules. Lines go into slots owned by the caller, and leftover slots are not hidden here.
 */
#include "figures/ruled_table.h"

#include <algorithm>
#include <numeric>

#include "figures/text_width.h"

namespace hakohige {

namespace {

constexpr double kPad = 80;
constexpr float kSmallestFont = 9;

std::vector<double> needed(const RuledTable& table, float font) {
  std::vector<double> widths(table.header.size(), 0);
  for (std::size_t j = 0; j < widths.size(); ++j) {
    widths[j] = estimated_text_width(table.header[j], font);
    for (const auto& row : table.rows) {
      if (j < row.size()) widths[j] = std::max(widths[j], estimated_text_width(row[j], font));
    }
    widths[j] += 2 * kPad;
  }
  return widths;
}

}  // namespace

RuledTableExtent draw_ruled_table(Surface& surface, ElementSlots<LineElement>& rules, const RuledTable& table, double left,
                       double top, double width, float font) {
  const std::size_t columns = table.header.size();
  // Nothing is drawn and the extent is empty at the top-left corner; going on would divide by zero
  // for the share.
  if (columns == 0) return {top, left};
  std::vector<double> widths = needed(table, font);
  // The widths are measured for the next font before the step lowers it, so the two match at each
  // test and after the loop.
  for (; font > kSmallestFont && std::accumulate(widths.begin(), widths.end(), 0.0) > width; font -= 0.5f) {
    widths = needed(table, font - 0.5f);
  }
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
  // Columns needing 2000, 3000 and 2000 in a width of 10000 get 1000 more each; where the texts
  // need more than the width, the share is 0.
  const double share = std::max(0.0, width - total) / static_cast<double>(columns);
  std::vector<double> edges = {left};
  for (const double w : widths) edges.push_back(edges.back() + w + share);
  const double row_height = 1.7 * kTwipsPerPoint * font;
  const double text_drop = (row_height - 1.3 * kTwipsPerPoint * font) / 2;

  surface.FontSize = font;
  const auto print_row = [&](const std::vector<std::string>& cells, double y, bool centred) {
    for (std::size_t j = 0; j < columns && j < cells.size(); ++j) {
      const double cell = edges[j + 1] - edges[j] - 2 * kPad;
      const double text = estimated_text_width(cells[j], font);
      const double x = centred || j == 0 ? edges[j] + kPad + std::max(0.0, (cell - text) / 2)
                                         : edges[j] + kPad + std::max(0.0, cell - text);
      surface.PrintWidth = single(edges[j + 1] - x - kPad / 2);
      print_at(surface, x, y + text_drop, cells[j]);
    }
    surface.PrintWidth = 0;
  };

  double y = top;
  rules.place(line_between(edges.front(), y, edges.back(), y));
  print_row(table.header, y, true);
  y += row_height;
  rules.place(line_between(edges.front(), y, edges.back(), y));
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    // The second line lies 30 twips above the rule already placed at y.
    if (std::find(table.double_rule_before.begin(), table.double_rule_before.end(), i) != table.double_rule_before.end()) {
      rules.place(line_between(edges.front(), y - 30, edges.back(), y - 30));
    }
    print_row(table.rows[i], y, false);
    y += row_height;
    rules.place(line_between(edges.front(), y, edges.back(), y));
  }
  // These come last because y is the table's bottom only now.
  for (const double x : edges) rules.place(line_between(x, top, x, y));
  return {y, edges.back()};
}

}  // namespace hakohige

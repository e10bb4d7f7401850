#include "figures/text_table.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "figures/text_width.h"

namespace hakohige {

namespace {

constexpr double kDoubleRuleGap = 30;  // between the two rules of a double rule
constexpr double kSmallestFont = 9;

// What each column needs: its widest text at that font, and the padding.
std::vector<double> needed_widths(const TextTable& table, double font) {
  std::vector<double> widths(table.headers.size(), 0);
  for (std::size_t j = 0; j < widths.size(); ++j) {
    widths[j] = estimated_text_width(table.headers[j], font);
    for (const std::vector<std::string>& row : table.rows) {
      if (j < row.size()) widths[j] = std::max(widths[j], estimated_text_width(row[j], font));
    }
    widths[j] += 2 * table.look.pad;
  }
  return widths;
}

double total_of(const std::vector<double>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// The length of the UTF-8 character that starts with this byte.
std::size_t character_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

// Closing marks stay on the line they close: no line starts with one.
bool closes(const std::string& piece) {
  for (const char* mark : {"。", "、", "）", "」", "』", "，", "．", ")", ",", "."}) {
    if (piece == mark) return true;
  }
  return false;
}

bool joins(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_';
}

}  // namespace

TableCorner place_table(Surface& surface, ElementSlots<LineElement>& rules, const TextTable& table, double left,
                        double top, double font) {
  const std::size_t columns = table.headers.size();
  if (columns == 0) return {left, top};
  const TableLook& look = table.look;
  std::vector<double> widths = needed_widths(table, font);
  if (table.width) {
    for (; font > kSmallestFont && total_of(widths) > *table.width; font -= 0.5) widths = needed_widths(table, font - 0.5);
  }
  const double share = table.width ? std::max(0.0, *table.width - total_of(widths)) / static_cast<double>(columns) : 0;
  std::vector<double> edges = {left};
  for (const double w : widths) edges.push_back(edges.back() + w + share);
  const double row_height = look.row_in_ems * font * kTwipsPerPoint;
  const double text_drop = (row_height - look.text_in_ems * font * kTwipsPerPoint) / 2;

  surface.FontSize = single(font);
  const auto print_row = [&](const std::vector<std::string>& cells, double y, bool header) {
    for (std::size_t j = 0; j < columns && j < cells.size(); ++j) {
      if (cells[j].empty()) continue;
      double x = edges[j] + look.pad;
      if (table.numbers_right) {
        const double room = edges[j + 1] - edges[j] - 2 * look.pad - estimated_text_width(cells[j], font);
        x += std::max(0.0, header || j == 0 ? room / 2 : room);
        surface.PrintWidth = single(edges[j + 1] - x - look.pad / 2);
      }
      print_at(surface, x, y + text_drop, cells[j]);
    }
    surface.PrintWidth = 0;
  };

  double y = top;
  rules.place(line_between(edges.front(), y, edges.back(), y));
  print_row(table.headers, y, true);
  y += row_height;
  rules.place(line_between(edges.front(), y, edges.back(), y, look.header_rule));
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    if (std::find(table.double_rule_before.begin(), table.double_rule_before.end(), r) != table.double_rule_before.end()) {
      rules.place(line_between(edges.front(), y - kDoubleRuleGap, edges.back(), y - kDoubleRuleGap));
    }
    print_row(table.rows[r], y, false);
    y += row_height;
    rules.place(line_between(edges.front(), y, edges.back(), y));
  }
  for (const double x : edges) rules.place(line_between(x, top, x, y));
  return {edges.back(), y};
}

std::vector<std::string> wrapped_lines(const std::string& text, double width, double font) {
  std::vector<std::string> lines(1);
  std::size_t i = 0;
  while (i < text.size()) {
    // The next piece that stays whole: a run of ASCII that joins, or one character.
    std::size_t end = i;
    if (joins(text[i])) {
      while (end < text.size() && joins(text[end])) ++end;
    } else {
      end = i + character_length(static_cast<unsigned char>(text[i]));
    }
    const std::string piece = text.substr(i, end - i);
    if (!lines.back().empty() && !closes(piece) && estimated_text_width(lines.back() + piece, font) > width) {
      lines.emplace_back();
      if (piece == " ") {
        i = end;
        continue;
      }
    }
    lines.back() += piece;
    i = end;
  }
  return lines;
}

double place_paragraph(Surface& surface, const std::string& text, double left, double top, double width, double font) {
  surface.FontSize = single(font);
  double y = top;
  for (const std::string& line : wrapped_lines(text, width, font)) {
    print_at(surface, left, y, line);
    y += line_height(font);
  }
  return y;
}

}  // namespace hakohige

#include "figures/text_table.h"

#include <algorithm>
#include <cstddef>

#include "figures/text_width.h"

namespace hakohige {

namespace {

constexpr double kPad = 100;         // text to the line on its left, and room on its right
constexpr double kRowInEms = 1.8;
constexpr double kTotalsGap = 30;    // between the two rules above the totals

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
  std::vector<double> edges(columns + 1, left);
  for (std::size_t j = 0; j < columns; ++j) {
    double width = estimated_text_width(table.headers[j], font);
    for (const std::vector<std::string>& row : table.rows) {
      if (j < row.size()) width = std::max(width, estimated_text_width(row[j], font));
    }
    edges[j + 1] = edges[j] + width + 2 * kPad;
  }
  const double row_height = kRowInEms * font * kTwipsPerPoint;
  const double text_drop = (row_height - font * kTwipsPerPoint) / 2;
  surface.FontSize = single(font);
  const auto print_row = [&](const std::vector<std::string>& cells, double y) {
    for (std::size_t j = 0; j < columns && j < cells.size(); ++j) {
      if (!cells[j].empty()) print_at(surface, edges[j] + kPad, y + text_drop, cells[j]);
    }
  };
  print_row(table.headers, top);
  const std::size_t row_count = table.rows.size() + 1;
  for (std::size_t r = 0; r < table.rows.size(); ++r) print_row(table.rows[r], top + (r + 1) * row_height);
  const double right = edges.back(), bottom = top + row_count * row_height;
  for (std::size_t r = 0; r <= row_count; ++r) {
    const double y = top + r * row_height;
    rules.place(line_between(left, y, right, y, r == 1 ? 2 : 1));
    if (table.totals && r + 1 == row_count && r > 1) rules.place(line_between(left, y - kTotalsGap, right, y - kTotalsGap));
  }
  for (const double x : edges) rules.place(line_between(x, top, x, bottom));
  return {right, bottom};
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

#pragma once

// What the table-like teaching views share: a ruled table of texts and
// paragraphs wrapped to a width, placed on a surface from a point down.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "canvas/surface.h"
#include "figures/placement.h"

namespace hakohige {

// The page of the table-like views of one variable, in twips and points.
namespace teaching_page {
inline constexpr float kWidth = 15600;
inline constexpr double kMargin = 300;
inline constexpr double kTitleFont = 16;
inline constexpr double kFont = 12;
}  // namespace teaching_page

// How roomy a table's rows are. The views of one variable use the default;
// the views of two, with more columns to fit, the compact one.
struct TableLook {
  double pad = 100;          // text to the rule on its left, and room on its right
  double row_in_ems = 1.8;   // a row's height at the font size
  double text_in_ems = 1.0;  // a text's height, centred in its row
  int header_rule = 2;       // width of the rule under the header
};
inline constexpr TableLook kCompactTableLook{80, 1.7, 1.3, 1};

// A table of texts: a header row, then the rows, each column as wide as
// its widest text and the padding.
struct TextTable {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::size_t> double_rule_before;  // rows a double rule sets apart (totals, sums)
  // Filled to this width: the columns share what their texts leave, and
  // the font shrinks (to 9 points at the least) where they need more;
  // texts too wide even then widen the table past it.
  std::optional<double> width;
  bool numbers_right = false;  // numbers right-aligned, the header and first column centred
  TableLook look;
};

// The table with its top-left corner at (left, top). Returns its lower
// right corner.
struct TableCorner {
  double right = 0, bottom = 0;
};
TableCorner place_table(Surface& surface, ElementSlots<LineElement>& rules, const TextTable& table, double left,
                        double top, double font);

// The text broken into lines no wider than `width` at that font size, by
// characters (Japanese breaks anywhere), never inside a run of ASCII
// letters, digits and points, nor before a closing mark (。、）」).
std::vector<std::string> wrapped_lines(const std::string& text, double width, double font);

// The lines of the text wrapped to `width`, printed from (left, top) down;
// returns the y below the last.
double place_paragraph(Surface& surface, const std::string& text, double left, double top, double width, double font);

// The line height that goes with a font size, in twips.
inline double line_height(double font) { return 1.5 * font * 20; }

}  // namespace hakohige

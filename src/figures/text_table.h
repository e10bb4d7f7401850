#pragma once

// What the table-like teaching views share: a ruled table of texts and
// paragraphs wrapped to a width, placed on a surface from a point down.

#include <string>
#include <vector>

#include "canvas/surface.h"
#include "figures/placement.h"

namespace hakohige {

// A table of texts: a header row, then the rows; a last row of totals
// gets a double rule above it.
struct TextTable {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  bool totals = false;
};

// The table with its top-left corner at (left, top), each column as wide
// as its widest text and the padding, the header's lower rule thicker.
// Returns its lower right corner.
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

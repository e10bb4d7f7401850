#pragma once

// A table of texts under ruled lines, sized to a width, as the views of two
// variables draw theirs: a header row, the body rows, and rules where asked.
// (text_table.h places a table as wide as its texts, for the views of one.)

#include <cstddef>
#include <string>
#include <vector>

#include "canvas/surface.h"
#include "figures/placement.h"

namespace hakohige {

struct RuledTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // as many cells as the header
  std::vector<std::size_t> double_rule_before;  // body rows that a double rule sets apart (the sums)
};

// Draws the table from (left, top), as wide as `width`: the columns share
// it after what their texts need at `font` (the font shrinks to 9 points
// where they need more), numbers right-aligned, the first column and the
// header centred; texts too wide at 9 points widen the table past
// `width`. Returns the table's bottom and right edge.
struct RuledTableExtent {
  double bottom = 0, right = 0;
};
RuledTableExtent draw_ruled_table(Surface& surface, ElementSlots<LineElement>& rules, const RuledTable& table, double left,
                       double top, double width, float font);

}  // namespace hakohige

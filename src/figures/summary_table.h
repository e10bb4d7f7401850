#pragma once

#include <array>
#include <string>

#include "core/data_set.h"
#include "figures/figure_layout.h"
#include "figures/pictures.h"
#include "stats/summary.h"

namespace hakohige {

// The table's value rows from the top, by their captions.
inline constexpr std::array<const char*, 5> kRowCaptions = {"最大値", "第３四分位数", "第２四分位数", "第１四分位数",
                                                            "最小値"};

// The summary stage on Picture2: shows and clears the surface, places the
// 13 vertical and 5 horizontal table lines, prints the row captions and the
// unit, then the name and the five numbers of every series of the data
// set in its column, from its summary. The caller enables the box-plot
// button afterwards.
//
// A series without values (or without a summary) gets its name and five
// blank cells.
void DrawSummaryTable(const DataSet& data, const Summaries& summaries, TablePicture& picture);

// The table of the presentation: the columns of `columns` only (the other
// vertical lines hidden), the row captions and above them the unit in
// caption_points left of the first column, the numbers without the blanks
// the surface prints round them (the column's indent parts them), all else
// as the form's.
struct TableFrame {
  ColumnGrid columns;
  double caption_points = 0;
};
void DrawSummaryTable(const DataSet& data, const Summaries& summaries, const TableFrame& frame, TablePicture& picture);

// The table as the surface shows it, as tab-separated lines for a worksheet
// or a handout: the unit and the series' names, then one line per value
// row, its caption first; blank cells where a series has no values. A tab
// or line break inside a name becomes a blank.
std::string summary_table_text(const DataSet& data, const Summaries& summaries);

}  // namespace hakohige

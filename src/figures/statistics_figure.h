#pragma once

#include <span>
#include <string>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "core/data_set.h"
#include "stats/shown_digits.h"
#include "stats/summary.h"

namespace hakohige {

// The statistics list as a figure: a table with one row per present series
// and the thirteen quantities as columns, under Japanese headers.
struct StatisticsPicture {
  StatisticsPicture();

  Surface surface;
  ElementArray<LineElement> Rules;  // the table's lines

  PictureView view() const { return {&surface, {&Rules}}; }
};

// Draws the list of the data set's series, from their statistics
// (statistics[i] belongs to its series i), on the picture and gives the
// surface its size: a fixed width, and a row for each series below the
// header (twelve fit on a page). The columns share the width after what
// their texts need; a font too large for that shrinks (to 9 points, beyond
// which the table grows wider), a long name prints smaller and an outlier
// list too long for its column ends in "…". The numbers show as `digits`
// says (see statistics_cells()), and a rounding is named above the table.
// Lines below, if any, are printed under it (the rules of a transform).
void DrawStatisticsTable(const DataSet& data, std::span<const SeriesStatistics> statistics, ShownDigits digits,
                         StatisticsPicture& picture, std::span<const std::string> lines_below = {});

}  // namespace hakohige

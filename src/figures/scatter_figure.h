#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "stats/pair_results.h"
#include "stats/shown_digits.h"

namespace hakohige {

// 「散布図と相関係数」: the points of a pair on round axes, the lines asked
// for, and beside them the pair's statistics and the points counted.
struct ScatterPicture {
  ScatterPicture();

  Surface surface;
  ElementArray<LineElement> Rules;   // the frame, the ticks, the lines asked for
  ElementArray<MarkElement> Points;  // one dot per pair

  PictureView view() const { return {&surface, {&Rules, &Points}}; }
};

// A line y = k x through the origin, and the points counted either side.
struct ScatterLine {
  double k = 1;
  SideCounts sides;
};

// What the scatter plot is drawn from, computed before: the points, their
// axes and statistics, and each line with its counts where it is asked for.
struct ScatterInput {
  std::string x_caption, y_caption;  // the axes' names with their units: 「数学(点)」
  std::vector<double> x, y;
  // For the first of points that fall on one another, how many there are
  // (2 or more), 0 for the others; empty where none do.
  std::vector<int> repeats;
  std::vector<double> x_ticks, y_ticks;  // the axes' ticks, bottom first: the round axes of the values
  PairStatistics statistics;
  std::optional<QuadrantCounts> mean_lines;  // x = x̄ and y = ȳ
  std::vector<ScatterLine> lines;            // y = x, y = k x
  bool counts = false;                       // the points counted in the lines' regions
  std::vector<std::string> notes;            // rows left out, the transforms: below the statistics
};

// Draws the plot in a square on the left, the x axis's name under it and
// the y axis's above it, each tick labelled; the mean lines dotted, the
// lines through the origin solid and named at their end; beside it n, x̄,
// ȳ, s_x, s_y, s_xy and r, rounded by `digits`, then the counts and the
// notes. Points that fall on one another are one dot with 「×2」 beside
// it. The surface gets a fixed size.
void DrawScatterPlot(const ScatterInput& input, ShownDigits digits, ScatterPicture& picture);

}  // namespace hakohige

#pragma once

#include <span>
#include <string>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "core/data_set.h"
#include "stats/shown_digits.h"
#include "stats/summary.h"

namespace hakohige {

// How the quartiles of one series were found: its values sorted, numbered
// and wrapped into rows, the median and the quartiles marked, the lower and
// upper halves bracketed.
struct QuartilePicture {
  QuartilePicture();

  Surface surface;
  ElementArray<LineElement> Brackets;  // under each half, row by row
  ElementArray<RectElement> Marks;     // round the median and the quartiles; see-through

  PictureView view() const { return {&surface, {&Brackets, &Marks}}; }
};

// Draws a series from its summary: a title, the line that explains
// the positions for this count, the three numbers as they were computed,
// then the values twelve to a row (fewer when they are long), each with its
// position above it. The median is marked (or the two values whose mean it
// is), each half's median as 第１四分位数 and 第３四分位数, and the halves are
// bracketed, the median of an odd count left out. The surface gets a fixed
// width and grows in height with the rows. Rounded by `digits`, a result
// keeps its computed form and adds the rounded one after 「≒」 (「＝ 7.25 ≒
// 7.3」), unless the rounding drops nothing (「＝ 7.20」); the values stay as
// they were written: `written` holds the text of each sorted value where
// the cells keep it (「9.0」), else each shows as number_text() has it.
void DrawQuartileSteps(const Series& series, const SeriesSummary& summary, ShownDigits digits,
                       QuartilePicture& picture, std::span<const std::string> written = {});

}  // namespace hakohige

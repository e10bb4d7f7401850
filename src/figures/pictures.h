#pragma once

#include "canvas/picture_view.h"
#include "canvas/surface.h"

namespace hakohige {

// The two figures' surfaces with their element arrays, element 0 of each as
// the form defines it. The owner gives each surface its inner size; until
// then it is empty.

// Picture2, the summary table: 13 vertical and 5 horizontal lines.
struct TablePicture {
  explicit TablePicture(float scale_width = 0, float scale_height = 0);

  Surface surface;
  ElementArray<LineElement> Line1;  // vertical table lines, 0 to 12
  ElementArray<LineElement> Line2;  // horizontal table lines, 0 to 4

  PictureView view() const { return {&surface, {&Line1, &Line2}}; }
};

// Picture3, the box plot.
struct PlotPicture {
  explicit PlotPicture(float scale_width = 0, float scale_height = 0);

  Surface surface;
  ElementArray<LineElement> Line3;  // vertical frame lines, 0 to 12
  ElementArray<LineElement> Line4;  // tick marks, 0 to 11
  ElementArray<LineElement> Line5;  // whisker, maximum to minimum
  ElementArray<LineElement> Line6;  // cap at the maximum
  ElementArray<LineElement> Line7;  // median line
  ElementArray<LineElement> Line8;  // cap at the minimum
  ElementArray<LineElement> Line9;  // dotted grid lines, 1 to 12
  ElementArray<RectElement> Shape1;  // box, first to third quartile

  // Optional extras above everything else, all hidden unless switched on:
  // one circle per outlier and one plus sign per series mean, each at least
  // 2.5 mm (142 twips) across so that they read from the back of a room.
  ElementArray<MarkElement> OutlierMarks{MarkElement{0, 0, 150, MarkElement::Shape::Circle, false}};
  ElementArray<MarkElement> MeanMarks{MarkElement{0, 0, 160, MarkElement::Shape::Plus, false}};

  // Topmost first: Line6, Line7, Shape1, Line5, Line8, Line4, Line3, Line9
  // (then the optional marks above them all).
  PictureView view() const {
    return {&surface, {&Line9, &Line3, &Line4, &Line8, &Line5, &Shape1, &Line7, &Line6, &OutlierMarks, &MeanMarks}};
  }
};

// The elements that start-up adds to the form's: Line1 and Line3 1 to 12
// shown; Line7, Shape1, Line8, Line6, Line5 1 to 11 and Line4 1 to 11,
// Line9 1 to 12 hidden; and Line9(0) hidden, as it is never used.
void create_figure_elements(TablePicture& table, PlotPicture& plot);

}  // namespace hakohige

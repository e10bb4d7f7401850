#pragma once

#include "canvas/picture_view.h"
#include "canvas/surface.h"

namespace hakohige {

// The two figures' surfaces with their element arrays, element 0 of each as
// the form defines it. The owner gives each surface its inner size; until
// then it is empty. Each array is named by what it draws; the form's name
// for it follows in the comment.

// Picture2, the summary table: 13 vertical and 5 horizontal lines.
struct TablePicture {
  explicit TablePicture(float scale_width = 0, float scale_height = 0);

  Surface surface;
  ElementArray<LineElement> ColumnRules;  // Line1: vertical table lines, 0 to 12
  ElementArray<LineElement> RowRules;     // Line2: horizontal table lines, 0 to 4

  PictureView view() const { return {&surface, {&ColumnRules, &RowRules}}; }
};

// Picture3, the box plot.
struct PlotPicture {
  explicit PlotPicture(float scale_width = 0, float scale_height = 0);

  Surface surface;
  ElementArray<LineElement> Frame;      // Line3: vertical frame lines, 0 to 12
  ElementArray<LineElement> Ticks;      // Line4: tick marks, 0 to 11
  ElementArray<LineElement> Whiskers;   // Line5: whisker, maximum to minimum
  ElementArray<LineElement> UpperCaps;  // Line6: cap at the maximum
  ElementArray<LineElement> Medians;    // Line7: median line
  ElementArray<LineElement> LowerCaps;  // Line8: cap at the minimum
  ElementArray<LineElement> Grid;       // Line9: dotted grid lines, 1 to 12
  ElementArray<RectElement> Boxes;      // Shape1: box, first to third quartile

  // Optional extras above everything else, all hidden unless switched on:
  // one circle per outlier and one plus sign per series mean, each at least
  // 2.5 mm (142 twips) across so that they read from the back of a room.
  ElementArray<MarkElement> OutlierMarks{MarkElement{0, 0, 150, MarkElement::Shape::Circle, false}};
  ElementArray<MarkElement> MeanMarks{MarkElement{0, 0, 160, MarkElement::Shape::Plus, false}};

  // Topmost first: UpperCaps, Medians, Boxes, Whiskers, LowerCaps, Ticks,
  // Frame, Grid (then the optional marks above them all).
  PictureView view() const {
    return {&surface,
            {&Grid, &Frame, &Ticks, &LowerCaps, &Whiskers, &Boxes, &Medians, &UpperCaps, &OutlierMarks, &MeanMarks}};
  }
};

// The elements that start-up adds to the form's: ColumnRules and Frame 1 to
// 12 shown; Medians, Boxes, LowerCaps, UpperCaps, Whiskers 1 to 11 and
// Ticks 1 to 11, Grid 1 to 12 hidden; and Grid(0) hidden, as it is never
// used.
void create_figure_elements(TablePicture& table, PlotPicture& plot);

}  // namespace hakohige

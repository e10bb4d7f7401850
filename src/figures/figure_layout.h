#pragma once

// The geometry both figures share, so that the boxes of the plot stand under
// the columns of the table: twelve columns of ScaleWidth / 14.6 from x = 1800,
// series k in column k, its texts 50 twips right of the column's left line.

#include <array>
#include <span>
#include <string>

#include "canvas/surface.h"
#include "core/cell_value.h"
#include "core/data_set.h"

namespace hakohige {

inline constexpr double kFirstColumnLeft = 1800;
inline constexpr double kTextIndent = 50;
inline constexpr double kWidthInColumns = 14.6;

inline double column_width(double scale_width) { return scale_width / kWidthInColumns; }
// The left line of column k; k = 12 is the right line of the last column.
inline double column_left(int k, double column_width) { return kFirstColumnLeft + k * column_width; }
inline double column_middle(int k, double column_width) { return kFirstColumnLeft + (k + 0.5) * column_width; }
inline double column_text_left(int k, double column_width) {
  return kFirstColumnLeft + kTextIndent + k * column_width;
}
// The space a column's texts have: from their left to a pixel (15 twips)
// short of the next column's line.
inline constexpr double kTextGap = 15;
inline double column_text_width(double column_width) { return column_width - kTextIndent - kTextGap; }

// Where the figures stand their columns: the form's twelve, series k in
// column k (form_columns), or one for each series present, side by side in
// the order of their columns (compact_columns), as the presentation shows
// them. place[k] is series k's column, -1 where it has none.
struct ColumnGrid {
  double first_left = kFirstColumnLeft;
  double width = 0;
  int count = kSeriesSlots;
  PerSeries<int> place{};
  double indent = kTextIndent;  // of the texts from the column's left line

  double left(int i) const { return first_left + i * width; }
  double middle(int i) const { return first_left + (i + 0.5) * width; }
  double text_left(int i) const { return first_left + indent + i * width; }
  double text_width() const { return width - indent - kTextGap; }
};

ColumnGrid form_columns(double scale_width);
// count columns of equal width from first_left to right; the series
// columns in `present` take them in turn.
ColumnGrid compact_columns(double first_left, double right, std::span<const int> present);

// The series column (0 to 11) under x on a surface of that inner width, or
// -1 left of the first column, right of the last or on a degenerate surface.
int column_at(double x_twips, double scale_width);

// The size a series name prints at in a figure whose font is font_size: a
// name longer than three characters 2 points smaller, so that it fits its
// column.
float series_name_font_size(const CellValue& name, float font_size);

// Prints a series name at (CurrentX, CurrentY) in that size; the font size
// is the surface's again afterwards.
void print_series_name(Surface& surface, const CellValue& name);

// The unit as the figures print it: its text form in parentheses, "(100)"
// for a cell holding the number 100; nothing for an empty cell.
std::string unit_text(const CellValue& unit);

}  // namespace hakohige

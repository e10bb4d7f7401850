#include "figures/summary_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>


namespace hakohige {

namespace {

constexpr int kVerticalLines = 13;
constexpr int kHorizontalLines = 5;

// The bands of the table, from the top: the names, then one band per row
// caption. Texts stand 0.2 of a band below its top edge.
struct TableGeometry {
  ColumnGrid columns;
  double row_height;
  double caption_x;  // the captions' reference, ScaleWidth / 7.6
  bool bare_numbers = false;  // without the blanks round them, where columns are narrow

  explicit TableGeometry(const Surface& surface, ColumnGrid grid)
      : columns(grid), row_height(surface.ScaleHeight() / 6.0), caption_x(surface.ScaleWidth() / 7.6) {}
};

// Where the next text prints; placement.h's print_at also prints it.
void move_to(Surface& surface, double x, double y) {
  surface.CurrentX = single(x);
  surface.CurrentY = single(y);
}

// Lines right of the grid's last column are hidden (the form's grid has
// none).
void place_table_lines(TablePicture& picture, const TableGeometry& table) {
  const ColumnGrid& grid = table.columns;
  picture.ColumnRules[0].X1 = single(grid.first_left);
  picture.ColumnRules[0].X2 = picture.ColumnRules[0].X1;
  for (int i = 1; i < kVerticalLines; ++i) {
    LineElement& line = picture.ColumnRules[i];
    line.X1 = single(grid.left(i));
    line.X2 = line.X1;
    line.Visible = i <= grid.count;
  }
  for (int i = 0; i < kHorizontalLines; ++i) {
    LineElement& line = picture.RowRules[i];
    line.X2 = picture.ColumnRules[std::min(grid.count, kVerticalLines - 1)].X1;
    line.Y1 = single((i + 1) * table.row_height);
    line.Y2 = line.Y1;
  }
}

// Top value row first; the three-character captions start 500 twips right
// of the six-character ones.
void print_row_captions(Surface& surface, const TableGeometry& table) {
  struct Caption {
    const char* text;
    double indent;
    double row;
  };
  static constexpr Caption kCaptions[] = {
      {kRowCaptions[0], 1500, 1.2}, {kRowCaptions[1], 2000, 2.2}, {kRowCaptions[2], 2000, 3.2},
      {kRowCaptions[3], 2000, 4.2}, {kRowCaptions[4], 1500, 5.2},
  };
  for (const Caption& caption : kCaptions) {
    move_to(surface, table.caption_x - caption.indent, caption.row * table.row_height);
    surface.Print(caption.text);
  }
}

// Captions left of the first column, from a small margin, and the unit in
// the corner above them, at their own size.
void print_captions_beside(Surface& surface, const TableGeometry& table, const CellValue& unit, double points) {
  const float saved_size = surface.FontSize;
  surface.FontSize = single(points);
  const double left = kTextIndent;
  surface.PrintWidth = single(table.columns.first_left - 2 * left);
  for (std::size_t j = 0; j < kRowCaptions.size(); ++j) {
    move_to(surface, left, (static_cast<double>(j) + 1.2) * table.row_height);
    surface.Print(kRowCaptions[j]);
  }
  move_to(surface, left, 0.2 * table.row_height);
  surface.Print(unit_text(unit));
  surface.PrintWidth = 0;
  surface.FontSize = saved_size;
}

// The unit stands in the band of 最小値, 13.8 column widths from the left.
void print_unit(Surface& surface, const TableGeometry& table, const CellValue& unit) {
  const double x = 13.8 * table.columns.width;
  move_to(surface, x, 5.2 * table.row_height);
  surface.PrintWidth = single(surface.ScaleWidth() - x);
  surface.Print(unit_text(unit));
  surface.PrintWidth = 0;
}

// The name and the five numbers of a series in its column.
void print_column(const Series& series, const SeriesSummary* summary, Surface& surface, const TableGeometry& table) {
  const int place = series.column >= 0 && series.column < kSeriesSlots
                        ? table.columns.place[static_cast<std::size_t>(series.column)]
                        : -1;
  if (place < 0) return;
  const double x = table.columns.text_left(place);
  move_to(surface, x, 0.2 * table.row_height);
  surface.PrintWidth = single(table.columns.text_width());
  print_series_name(surface, series.name);
  if (summary != nullptr && summary->has_values()) {
    const FiveNumbers& f = summary->five;
    const double numbers[] = {f.minimum.value, f.lower_quartile.value, f.median.value, f.upper_quartile.value,
                              f.maximum.value};
    const double rows[] = {5.2, 4.2, 3.2, 2.2, 1.2};
    for (std::size_t j = 0; j < std::size(numbers); ++j) {
      move_to(surface, x, rows[j] * table.row_height);
      if (table.bare_numbers) {
        surface.Print(number_text(numbers[j]));
      } else {
        surface.Print(numbers[j]);
      }
    }
  }
  surface.PrintWidth = 0;
}

std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::string summary_table_text(const DataSet& data, const Summaries& summaries) {
  std::string text = one_line(unit_text(data.unit));
  for (const Series& series : data.series) text += '\t' + one_line(text_form(series.name));
  text += '\n';
  const Computed FiveNumbers::*rows[] = {&FiveNumbers::maximum, &FiveNumbers::upper_quartile, &FiveNumbers::median,
                                         &FiveNumbers::lower_quartile, &FiveNumbers::minimum};
  for (std::size_t j = 0; j < std::size(rows); ++j) {
    text += kRowCaptions[j];
    for (const Series& series : data.series) {
      text += '\t';
      const SeriesSummary* summary = summary_of(summaries, series.column);
      if (summary != nullptr && summary->has_values()) text += number_text((summary->five.*rows[j]).value);
    }
    text += '\n';
  }
  return text;
}

void DrawSummaryTable(const DataSet& data, const Summaries& summaries, TablePicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();

  // Everything is measured from the inner size anew, in double precision.
  const TableGeometry table(surface, form_columns(surface.ScaleWidth()));
  place_table_lines(picture, table);
  print_row_captions(surface, table);
  print_unit(surface, table, data.unit);
  for (const Series& series : data.series) print_column(series, summary_of(summaries, series.column), surface, table);
}

void DrawSummaryTable(const DataSet& data, const Summaries& summaries, const TableFrame& frame, TablePicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();

  TableGeometry table(surface, frame.columns);
  table.bare_numbers = true;
  place_table_lines(picture, table);
  for (int i = 0; i < kVerticalLines; ++i) {
    picture.ColumnRules[i].Y1 = 0;
    picture.ColumnRules[i].Y2 = surface.ScaleHeight();
  }
  print_captions_beside(surface, table, data.unit, frame.caption_points);
  for (const Series& series : data.series) print_column(series, summary_of(summaries, series.column), surface, table);
}

}  // namespace hakohige

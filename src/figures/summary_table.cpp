#include "figures/summary_table.h"

#include <cstddef>
#include <iterator>

#include "figures/figure_layout.h"

namespace hakohige {

namespace {

constexpr int kVerticalLines = 13;
constexpr int kHorizontalLines = 5;

// The bands of the table, from the top: the names, then one band per row
// caption. Texts stand 0.2 of a band below its top edge.
struct TableGeometry {
  double column_width;
  double row_height;
  double caption_x;  // the captions' reference, ScaleWidth / 7.6

  explicit TableGeometry(const Surface& surface)
      : column_width(hakohige::column_width(surface.ScaleWidth())),
        row_height(surface.ScaleHeight() / 6.0),
        caption_x(surface.ScaleWidth() / 7.6) {}
};

// Where the next text prints; placement.h's print_at also prints it.
void move_to(Surface& surface, double x, double y) {
  surface.CurrentX = single(x);
  surface.CurrentY = single(y);
}

void place_table_lines(TablePicture& picture, const TableGeometry& table) {
  picture.ColumnRules[0].X1 = single(kFirstColumnLeft);
  picture.ColumnRules[0].X2 = picture.ColumnRules[0].X1;
  for (int i = 1; i < kVerticalLines; ++i) {
    LineElement& line = picture.ColumnRules[i];
    line.X1 = single(column_left(i, table.column_width));
    line.X2 = line.X1;
  }
  for (int i = 0; i < kHorizontalLines; ++i) {
    LineElement& line = picture.RowRules[i];
    line.X2 = picture.ColumnRules[kVerticalLines - 1].X1;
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

// The unit stands in the band of 最小値, 13.8 column widths from the left.
void print_unit(Surface& surface, const TableGeometry& table, const CellValue& unit) {
  const double x = 13.8 * table.column_width;
  move_to(surface, x, 5.2 * table.row_height);
  surface.PrintWidth = single(surface.ScaleWidth() - x);
  surface.Print(unit_text(unit));
  surface.PrintWidth = 0;
}

// The name and the five numbers of a series in its column.
void print_column(const Series& series, const SeriesSummary* summary, Surface& surface, const TableGeometry& table) {
  const double x = column_text_left(series.column, table.column_width);
  move_to(surface, x, 0.2 * table.row_height);
  surface.PrintWidth = single(column_text_width(table.column_width));
  print_series_name(surface, series.name);
  if (summary != nullptr && summary->has_values()) {
    const FiveNumbers& f = summary->five;
    const double numbers[] = {f.minimum.value, f.lower_quartile.value, f.median.value, f.upper_quartile.value,
                              f.maximum.value};
    const double rows[] = {5.2, 4.2, 3.2, 2.2, 1.2};
    for (std::size_t j = 0; j < std::size(numbers); ++j) {
      move_to(surface, x, rows[j] * table.row_height);
      surface.Print(numbers[j]);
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
  const TableGeometry table(surface);
  place_table_lines(picture, table);
  print_row_captions(surface, table);
  print_unit(surface, table, data.unit);
  for (const Series& series : data.series) print_column(series, summary_of(summaries, series.column), surface, table);
}

}  // namespace hakohige

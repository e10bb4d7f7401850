#include "summary/summary_table.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "summary/quartiles.h"

namespace hakohige {

namespace {

// Names longer than this print 2 points smaller so that they fit their column.
constexpr std::size_t kLongName = 3;
constexpr float kLongNameShrink = 2;

constexpr int kVerticalLines = 13;
constexpr int kHorizontalLines = 5;

void print_at(Surface& surface, double x, double y) {
  surface.CurrentX = single(x);
  surface.CurrentY = single(y);
}

}  // namespace

std::string unit_text(const CellValue& unit) {
  std::string text = "(";
  text += text_form(unit);
  text += ')';
  return text;
}

void DrawSummaryTable(AnalysisState& state, TablePicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();

  // Everything is measured from the inner size anew, in double precision.
  const double width = surface.ScaleWidth();
  const double height = surface.ScaleHeight();
  const double column_width = width / 14.6;
  const double row_height = height / 6;
  const double caption_x = width / 7.6;

  picture.Line1[0].X1 = 1800;
  picture.Line1[0].X2 = 1800;
  for (int i = 1; i < kVerticalLines; ++i) {
    LineElement& line = picture.Line1[i];
    line.X1 = single(1800 + i * column_width);
    line.X2 = line.X1;
  }
  for (int i = 0; i < kHorizontalLines; ++i) {
    LineElement& line = picture.Line2[i];
    line.X2 = picture.Line1[kVerticalLines - 1].X1;
    line.Y1 = single((i + 1) * row_height);
    line.Y2 = line.Y1;
  }

  // Top value row first; the three-character captions start 500 twips right
  // of the six-character ones.
  struct Caption {
    const char* text;
    double indent;
    double row;
  };
  static constexpr Caption kCaptions[] = {
      {"最大値", 1500, 1.2},       {"第３四分位数", 2000, 2.2}, {"第２四分位数", 2000, 3.2},
      {"第１四分位数", 2000, 4.2}, {"最小値", 1500, 5.2},
  };
  for (const Caption& caption : kCaptions) {
    print_at(surface, caption_x - caption.indent, caption.row * row_height);
    surface.Print(caption.text);
  }

  print_at(surface, 13.8 * column_width, 5.2 * row_height);
  surface.Print(unit_text(state.DataUnit));

  const float saved_size = surface.FontSize;
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (!is_present(state, k)) continue;
    const auto s = static_cast<std::size_t>(k);
    SortSeries(state, k);
    SummarizeSeries(state, k);

    const double x = 1850 + k * column_width;
    print_at(surface, x, 0.2 * row_height);
    if (text_length(state.SeriesName[s]) > kLongName) {
      surface.FontSize = saved_size - kLongNameShrink;
      surface.Print(state.SeriesName[s]);
      surface.FontSize = saved_size;
    } else {
      surface.Print(state.SeriesName[s]);
    }
    if (!state.HasSummary[s]) continue;  // no values: the cells stay blank

    const double numbers[] = {state.MinValue[s], state.LowerQuartile[s], state.MedianValue[s],
                              state.UpperQuartile[s], state.MaxValue[s]};
    const double rows[] = {5.2, 4.2, 3.2, 2.2, 1.2};
    for (std::size_t j = 0; j < std::size(numbers); ++j) {
      print_at(surface, x, rows[j] * row_height);
      surface.Print(numbers[j]);
    }
  }
}

}  // namespace hakohige

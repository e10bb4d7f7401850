#include "figures/pictures.h"

namespace hakohige {

namespace {

constexpr float kFontSize = 14.25f;

LineElement line(float x1, float y1, float x2, float y2, int width = 1, LineStyle style = LineStyle::Solid) {
  return {x1, y1, x2, y2, true, width, style};
}

}  // namespace

// Element 0 of every array as the form defines it.
TablePicture::TablePicture(float scale_width, float scale_height)
    : surface(scale_width, scale_height, kFontSize, Colour::window_background()),
      ColumnRules(line(2280, 0, 2280, 3360)),
      RowRules(line(0, 720, 14100, 720)) {
  const float ys[] = {720, 1560, 1920, 2280, 2640};
  for (int j = 1; j < 5; ++j) {
    RowRules.create(j);
    RowRules[j] = line(0, ys[j], 14100, ys[j]);  // defined in the form, so visible
  }
}

PlotPicture::PlotPicture(float scale_width, float scale_height)
    : surface(scale_width, scale_height, kFontSize, Colour::rgb(255, 255, 255)),
      Frame(line(1080, 4440, 1080, 720)),
      Ticks(line(1500, 4440, 1800, 4440)),
      Whiskers(line(3000, 1080, 3000, 4440)),
      UpperCaps(line(3240, 1080, 2760, 1080)),
      Medians(line(3360, 2640, 2640, 2640, 2)),
      LowerCaps(line(3240, 4440, 2760, 4440)),
      Grid(line(2160, 4440, 2400, 4440, 1, LineStyle::Dotted)),
      Boxes(RectElement{2640, 1920, 735, 1815, true, true}) {}

void create_figure_elements(TablePicture& table, PlotPicture& plot) {
  for (int i = 1; i <= 12; ++i) {
    table.ColumnRules.create(i);
    plot.Frame.create(i);
    table.ColumnRules[i].Visible = true;
    plot.Frame[i].Visible = true;
  }
  for (int i = 1; i <= 11; ++i) {
    plot.Medians.create(i);
    plot.Boxes.create(i);
    plot.LowerCaps.create(i);
    plot.UpperCaps.create(i);
    plot.Whiskers.create(i);
  }
  for (int i = 1; i <= 11; ++i) {
    plot.Ticks.create(i);
    plot.Grid.create(i);
  }
  plot.Grid.create(12);
  plot.Grid[0].Visible = false;
}

}  // namespace hakohige

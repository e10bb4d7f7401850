#include "form/presentation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "figures/text_width.h"
#include "form/form.h"
#include "form/form_layout.h"
#include "stats/statistics.h"

namespace hakohige {

namespace {

// Shares of the screen and of the figures' font size, in pixels.
constexpr double kMarginShare = 0.005;  // of the width, left and right
constexpr double kGapShare = 0.008;     // of the height, between the bands
constexpr double kTitleShare = 0.042;   // the title's font, of the height
constexpr double kButtonShare = 0.022;  // the buttons' font, of the height
constexpr double kSmallestButtonPixels = 13;
constexpr double kLargestFontShare = 0.05;
constexpr double kRowHeightEm = 1.25;   // a table row
constexpr double kTableEm = 6 * kRowHeightEm;
// The plot's height: ten intervals a font size apart, and the names' band.
constexpr double kPlotEm = 12.6;
constexpr double kCaptionEm = 0.64;  // row captions and the unit, of the font
constexpr double kSmallestCaptionEm = 0.5;  // where the columns need the room
constexpr double kFontStep = 0.5;
// The texts' indent from their column's line: a quarter of the font where
// the columns have room, down to a sliver where they have none.
constexpr double kIndentEm = 0.25;
constexpr double kSmallestIndentEm = 0.06;

// Twips of a surface at 96 DPI, 15 to a pixel of the screen.
constexpr double twips(double pixels) { return pixels_to_twips(pixels); }

// A text's estimated width in pixels at a font of `font` pixels.
double text_pixels(std::string_view text, double font) {
  return estimated_text_width(text, font * 0.75) / kTwipsPerInch * kStandardDpi;
}

// The room left of the first column: the widest row caption, with a text
// indent either side.
double caption_column(double font, double caption_em) {
  double widest = 0;
  for (const char* caption : kRowCaptions) widest = std::max(widest, text_pixels(caption, caption_em * font));
  return widest + 2 * twips_to_pixels(kTextIndent);
}

// Whether the widest number fits a column at that font, caption column and
// indent.
bool columns_fit(double width, double font, double caption_em, double indent_em, std::size_t count,
                 double widest_em) {
  const double room = width - caption_column(font, caption_em) - 1;
  const double column = room / static_cast<double>(std::max<std::size_t>(1, count));
  return column - indent_em * font - twips_to_pixels(kTextGap) >= widest_em * font;
}

void lay_out_bar(PresentationLayout& layout, double margin, double top) {
  const double button_font = std::max(kSmallestButtonPixels, kButtonShare * layout.Height);
  const double title_font = kTitleShare * layout.Height;
  layout.bar_font_pixels = button_font;
  layout.title_font_pixels = title_font;
  const double bar = std::max(1.35 * title_font, 1.9 * button_font);
  const char* captions[] = {form_control("Command2").Caption, form_control("Command3").Caption,
                            form_control("Command4").Caption};
  const double pad = 0.8 * button_font;
  double right = layout.Width - margin;
  const double leave = text_pixels(kPresentationLeaveCaption, button_font) + pad;
  layout.leave = {right - leave, top, leave, bar};
  right -= leave + pad;
  for (int i = 2; i >= 0; --i) {
    const double width = text_pixels(captions[i], button_font) + pad;
    layout.stages[static_cast<std::size_t>(i)] = {right - width, top, width, bar};
    right -= width + pad / 3;
  }
  layout.title = {margin, top, std::max(0.0, right - pad - margin), bar};
}

}  // namespace

PresentationLayout lay_out_presentation(double width, double height, std::span<const int> columns,
                                        double widest_em) {
  PresentationLayout layout;
  layout.Width = width;
  layout.Height = height;
  layout.columns.assign(columns.begin(), columns.end());
  const double margin = kMarginShare * width;
  const double gap = kGapShare * height;
  lay_out_bar(layout, margin, gap);
  const double bar_bottom = layout.title.Top + layout.title.Height;

  const double frames = 4.0 * kFramePixels;
  const double room = height - bar_bottom - 3 * gap - frames;
  const double smallest = kDigitScreenShare * height / kDigitHeightEm;
  double font = std::min(kLargestFontShare * height, room / (kTableEm + kPlotEm));
  const double inner_width = width - 2 * margin - 2 * kFramePixels;
  font = std::max(font, smallest);
  double caption_em = kCaptionEm;
  double indent_em = kIndentEm;
  const auto fits = [&] { return columns_fit(inner_width, font, caption_em, indent_em, columns.size(), widest_em); };
  // The indent gives way first, then the font down to the digits' floor,
  // then the row captions.
  while (indent_em > kSmallestIndentEm && !fits()) indent_em = std::max(kSmallestIndentEm, indent_em - 0.05);
  while (font > smallest && !fits()) font = std::max(smallest, font - kFontStep);
  while (caption_em > kSmallestCaptionEm && !fits()) caption_em = std::max(kSmallestCaptionEm, caption_em - 0.02);
  layout.font_pixels = font;

  const double table_height = std::ceil(kTableEm * font) + 2 * kFramePixels;
  layout.table = {margin, bar_bottom + gap, width - 2 * margin, table_height};
  const double plot_top = layout.table.Top + table_height + gap;
  layout.plot = {margin, plot_top, width - 2 * margin, std::max(0.0, height - gap - plot_top)};

  // The surfaces' inner sizes in twips, their columns alike.
  const double inner = twips(inner_width);
  // The last column's line a pixel inside the frame.
  ColumnGrid grid = compact_columns(twips(caption_column(font, caption_em)), inner - twips(1), columns);
  grid.indent = twips(indent_em * font);
  layout.table_frame = {grid, caption_em * layout.figure_points()};
  const double plot_inner_height = twips(layout.plot.Height - 2 * kFramePixels);
  PlotFrame& plot = layout.plot_frame;
  plot.columns = grid;
  plot.frame_top = twips(0.35 * font);
  plot.area_top = twips(0.75 * font);
  plot.names_y = plot_inner_height - twips(1.4 * font);
  plot.area_height = std::max(0.0, plot.names_y - twips(0.35 * font) - plot.area_top);
  plot.box_half_width = std::clamp(0.22 * grid.width, 300.0, twips(2.5 * font));
  plot.label_gap = twips(0.25 * font);
  return layout;
}

FittedText fit_presentation_title(const TextMeasure& measure, const PresentationLayout& layout,
                                  const std::string& title) {
  // The label's text a little inside its white box.
  constexpr double kInsidePixels = 12;
  return fit_text(measure, title, 0.75 * layout.title_font_pixels, twips(layout.title.Width - kInsidePixels),
                  0.75 * layout.bar_font_pixels);
}

double widest_table_text_em(const DataSet& data, const Summaries& summaries, const TextMeasure& measure) {
  // Measured large, so that no hinting of small sizes enters.
  constexpr double kPoints = 100;
  double widest = 0;
  const auto em = [&](const std::string& text) { return measure.width_twips(text, kPoints) / points_to_twips(kPoints); };
  for (const Series& series : data.series) {
    const SeriesSummary* summary = summary_of(summaries, series.column);
    if (summary == nullptr || !summary->has_values()) continue;
    const FiveNumbers& f = summary->five;
    for (const double v : {f.minimum.value, f.lower_quartile.value, f.median.value, f.upper_quartile.value,
                           f.maximum.value}) {
      widest = std::max(widest, em(number_text(v)));
    }
  }
  return widest;
}

PresentationPictures::PresentationPictures() { create_figure_elements(table, plot); }

PresentationLayout lay_out_presentation(const Form1& form, double width, double height, const TextMeasure& measure) {
  // The columns of every series either picture shows, so that both stand alike.
  std::vector<int> columns;
  double widest = 0;
  const auto add = [&](const DataSet& data) {
    for (const Series& series : data.series) columns.push_back(series.column);
  };
  const bool table = form.Picture2.surface.Visible && form.table_drawn.data && form.table_drawn.summaries;
  const bool plot = form.Picture3.surface.Visible && form.plot_drawn.data;
  if (table) {
    add(*form.table_drawn.data);
    widest = widest_table_text_em(*form.table_drawn.data, *form.table_drawn.summaries, measure);
  }
  if (plot) add(*form.plot_drawn.data);
  if (!table && !plot && form.data) add(*form.data);
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return lay_out_presentation(width, height, columns, widest);
}

void draw_presentation(const Form1& form, const PresentationLayout& layout, PresentationPictures& pictures) {
  const auto size = [](Surface& surface, const PixelRect& outer, double points) {
    surface.set_inner_size(single(twips(outer.Width - 2 * kFramePixels)), single(twips(outer.Height - 2 * kFramePixels)));
    surface.FontSize = single(points);
  };
  size(pictures.table.surface, layout.table, layout.figure_points());
  size(pictures.plot.surface, layout.plot, layout.figure_points());

  pictures.table.surface.Visible = false;
  if (form.Picture2.surface.Visible && form.table_drawn.data && form.table_drawn.summaries) {
    DrawSummaryTable(*form.table_drawn.data, *form.table_drawn.summaries, layout.table_frame, pictures.table);
  }
  pictures.plot.surface.Visible = false;
  if (form.Picture3.surface.Visible && form.plot_drawn.data && form.plot_drawn.summaries) {
    PlotPicture& plot = pictures.plot;
    // Lines and marks that read from the back of the room.
    const int width = std::max(1, static_cast<int>(std::lround(layout.font_pixels / 14)));
    for (ElementArray<LineElement>* lines : {&plot.Whiskers, &plot.UpperCaps, &plot.Medians, &plot.LowerCaps}) {
      for (int i = 0; i < lines->size(); ++i) {
        if (lines->exists(i)) (*lines)[i].BorderWidth = width;
      }
    }
    const Summaries& shown = *form.plot_drawn.summaries;
    DrawBoxPlot(*form.plot_drawn.data, shown, form.axis, series_marks(shown, form.extras.outliers, form.extras.mean),
                layout.plot_frame, plot);
    const auto sized = [](ElementArray<MarkElement>& marks, double size) {
      for (int i = 0; i < marks.size(); ++i) {
        if (marks.exists(i)) marks[i].Size = single(size);
      }
    };
    sized(plot.OutlierMarks, twips(0.5 * layout.font_pixels));
    sized(plot.MeanMarks, twips(0.55 * layout.font_pixels));
  }
}

}  // namespace hakohige

#pragma once

// 発表用の表示: the data title, the table and the box plot filling a
// screen for a class, with the ①②③ buttons in a slim bar above them. The
// form stays as it is; this is a second layout of what it shows, written
// once: a front end hands over the screen's size, places its controls and
// surfaces where this puts them and shows the pictures drawn here.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "canvas/picture_sheet.h"
#include "canvas/text_fit.h"
#include "core/data_set.h"
#include "figures/box_plot.h"
#include "figures/pictures.h"
#include "figures/summary_table.h"
#include "stats/summary.h"

namespace hakohige {

struct Form1;

// The menu item and its key; Esc leaves, and 1, 2, 3 press ①, ②, ③.
inline constexpr const char* kPresentationMenuItem = "発表用の表示";
inline constexpr const char* kPresentationShortcut = "F5";
inline constexpr const char* kPresentationLeaveCaption = "戻る (Esc)";

// Digits stand at least this share of the screen's height, counting the
// digit's own height, which in the Japanese gothics is 0.68 of the font
// size or more (IPAPGothic's is 0.699).
inline constexpr double kDigitScreenShare = 0.03;
inline constexpr double kDigitHeightEm = 0.68;

// Where everything stands, in pixels of the screen (the window's client
// area, the page's viewport), and what the figures are drawn with. The
// surfaces measure 15 twips a pixel; the table and the plot are equally
// wide and share their columns, so that each box stands under its column.
struct PresentationLayout {
  double Width = 0, Height = 0;
  PixelRect title;                     // the data title, left in the bar
  std::array<PixelRect, 3> stages{};   // ① ② ③, right in the bar
  PixelRect leave;                     // 戻る, at the bar's right end
  double title_font_pixels = 0;        // the title's size, unless it is too long
  double bar_font_pixels = 0;          // the buttons' size, and the smallest the title takes
  PixelRect table, plot;               // the surfaces, frame included
  double font_pixels = 0;              // digits, names and the axis's labels
  std::vector<int> columns;            // the series columns shown, left to right
  TableFrame table_frame;              // in twips of the table's surface
  PlotFrame plot_frame;                // in twips of the plot's surface

  double figure_points() const { return font_pixels * 0.75; }
};

// The layout for a screen of width × height pixels showing the series in
// `columns`, whose widest number is widest_em font sizes wide. The font is
// as large as the height allows, and smaller only where a column is too
// narrow for its numbers, but never below the digits' share; there the row
// captions shrink instead, to half the font.
PresentationLayout lay_out_presentation(double width, double height, std::span<const int> columns,
                                        double widest_em);

// The data title in the bar: at its size, smaller or cut when too long for
// the room the buttons leave (as the form's Label1), by the front end's
// own measure.
FittedText fit_presentation_title(const TextMeasure& measure, const PresentationLayout& layout,
                                  const std::string& title);

// The widest number the table prints of the series, in font sizes, as the
// front end's fonts draw it. (A name too long for its column is drawn
// smaller, as in the form; the digits keep their size.)
double widest_table_text_em(const DataSet& data, const Summaries& summaries, const TextMeasure& measure);

// The presentation's two pictures, with the elements the form's have.
struct PresentationPictures {
  PresentationPictures();
  TablePicture table;
  PlotPicture plot;
};

// The layout for what the form shows now (the data of its table, or of
// the data read when there is no table yet), its numbers measured by the
// front end's fonts.
PresentationLayout lay_out_presentation(const Form1& form, double width, double height, const TextMeasure& measure);

// The form's table and plot drawn anew in the layout, from the same data,
// summaries, axis and extras; a picture the form does not show is hidden.
void draw_presentation(const Form1& form, const PresentationLayout& layout, PresentationPictures& pictures);

}  // namespace hakohige

#pragma once

// Twips against pixels, and where the figures stand when they are shown
// together (an export, a page): each surface in its sunken frame at its
// window size, the table above the plot with the window's gap between them,
// a margin round all. Plain, so that every renderer lays them out the same.

#include <string>
#include <vector>

#include "canvas/picture_view.h"

namespace hakohige {

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kTwipsPerPoint = 20;
// The logical DPI of an ordinary screen; exports are laid out at it.
inline constexpr double kStandardDpi = 96;

constexpr double twips_to_pixels(double twips, double logical_dpi = kStandardDpi) {
  return twips * logical_dpi / kTwipsPerInch;
}
constexpr double pixels_to_twips(double pixels, double logical_dpi = kStandardDpi) {
  return pixels * kTwipsPerInch / logical_dpi;
}
constexpr double points_to_twips(double points) { return points * kTwipsPerPoint; }

// The sunken edge drawn round each drawing surface, in pixels.
inline constexpr int kFramePixels = 2;
// The gap between the two surfaces in the window, and a margin round them.
inline constexpr double kPictureGapTwips = 330;
inline constexpr double kPictureMarginTwips = 120;

// An area in pixels, origin top-left.
struct PixelRect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

// The inner size in twips (Width, Height) that the frame leaves of a surface
// whose outer size in the form is given in twips: the surface is a whole
// number of pixels, so at 96 DPI 15615 × 3390 leaves 15555 × 3330.
PixelRect inner_twips(double outer_width, double outer_height, double logical_dpi = kStandardDpi);

// The outer size in pixels of a surface with its frame, from the inner size
// the surface measures: a whole number of pixels each way.
PixelRect framed_pixels(const Surface& surface, double logical_dpi = kStandardDpi);

// What a saved, copied or printed picture tells of its data: the data title
// (A1), drawn as a title line above the figures (none when empty), and the
// sheet, which a document's title names with it.
struct FigureCaption {
  std::string title;
  std::string sheet;
};

// The title of a saved or printed document: the data title and the sheet,
// or the figures' name when there is no title.
std::string document_title(const FigureCaption& caption);

// The title line: in the size of the window's data title (Label1), with a
// gap below it before the first figure.
inline constexpr double kTitleLinePoints = 20.25;
inline constexpr double kTitleLineGapTwips = 120;

struct PlacedPicture {
  const PictureView* view;
  PixelRect outer;  // the frame's outer edge
};

// The visible surfaces of views, in the order given, at 96 DPI, under the
// caption's title line when it has a title. Width and Height are 0 when none
// is visible.
struct PictureSheet {
  double Width = 0, Height = 0;
  PixelRect title;  // the title line's room, its text at the top-left; empty without one
  std::vector<PlacedPicture> pictures;
};

PictureSheet lay_out_pictures(const std::vector<PictureView>& views, const FigureCaption& caption = {});

}  // namespace hakohige

#pragma once

// The figures as SVG text, without Qt: what render/paint.cpp paints, placed
// on whole pixels the way Qt's painter places them when it does not smooth
// (so that a browser showing the text with crisp edges shows the same pixels
// as the window). Texts keep their top-left corner at (X, Y) with the
// baseline one ascent below, lines their widths in pixels at 96 DPI, dotted
// lines one pixel on and two off, opaque boxes hide what lies beneath.

#include <string>
#include <vector>

#include "canvas/picture_view.h"

namespace hakohige {

// The desktop colours that the model names by role, and those of the sunken
// frame. The defaults are those of Qt's own palette, which the desktop shows
// where no style sets another.
struct SvgPalette {
  Colour window_background = Colour::rgb(255, 255, 255);
  Colour window_text = Colour::rgb(0, 0, 0);
  Colour frame_dark = Colour::rgb(0x9f, 0x9f, 0x9f);
  Colour frame_light = Colour::rgb(0xff, 0xff, 0xff);
  Colour frame_shadow = Colour::rgb(0x76, 0x76, 0x76);
  Colour frame_midlight = Colour::rgb(0xca, 0xca, 0xca);
};

// The visible surfaces of views as one document, laid out as
// lay_out_pictures() places them, on white. Empty when none is visible.
std::string pictures_svg(const std::vector<PictureView>& views, const SvgPalette& palette = {});

// One surface in its frame, the frame's outer corner at the origin, as the
// window shows it whether or not it is visible. Ids inside the document
// start with id_prefix, so that several documents can share one page.
std::string framed_picture_svg(const PictureView& view, const std::string& id_prefix,
                               const SvgPalette& palette = {});

// The font families asked for, as a CSS list: the form's gothic, then the
// Japanese gothics that devices have. Unquoted, as Qt's SVG reader takes a
// list only so.
extern const char* const kSvgFontFamilies;

// The ascent of that gothic as a share of its em.
inline constexpr double kGothicAscent = 1802.0 / 2048.0;

}  // namespace hakohige

#pragma once

// The figures as SVG text, without Qt: what render/paint.cpp paints, placed
// on whole pixels the way Qt's painter places them when it does not smooth
// (so that a browser showing the text with crisp edges shows the same pixels
// as the window). Texts keep their top-left corner at (X, Y) with the
// baseline one ascent below, fitted to their width by the measure of the
// fonts that will show them; lines keep their widths in pixels at 96 DPI,
// dotted lines one pixel on and two off, opaque boxes hide what lies beneath.

#include <string>
#include <vector>

#include "canvas/picture_sheet.h"
#include "canvas/picture_view.h"
#include "canvas/text_fit.h"
#include "svg/svg_document.h"

namespace hakohige {

// The visible surfaces of views as one document, laid out as
// lay_out_pictures() places them under the caption's title line, on white,
// in the figure palette. Empty when none is visible.
std::string pictures_svg(const std::vector<PictureView>& views, const TextMeasure& measure,
                         const FigureCaption& caption = {});

// One surface in its frame, the frame's outer corner at the origin, as the
// window shows it whether or not it is visible. Ids inside the document
// start with id_prefix, so that several documents can share one page.
std::string framed_picture_svg(const PictureView& view, const TextMeasure& measure, const std::string& id_prefix,
                               svg::Fills fills = svg::Fills::Rects);

// The font families asked for, as a CSS list: the form's gothic, then the
// Japanese gothics that devices have. Unquoted, as Qt's SVG reader takes a
// list only so.
extern const char* const kSvgFontFamilies;

// The ascent of that gothic as a share of its em.
inline constexpr double kGothicAscent = 1802.0 / 2048.0;

}  // namespace hakohige

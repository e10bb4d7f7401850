#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>

#include "canvas/picture_view.h"
#include "render/twips.h"

namespace hakohige {

// The colours every figure is painted in, in the window as in exports and
// prints: the system roles of a light desktop, fixed, so that a dark colour
// scheme turns neither the table dark nor the plot's ink grey. The window
// background (Base) is white, the window text (Text) black, and the frame's
// shades (Dark, Shadow, Light, Midlight) the greys of the default palette.
const QPalette& figure_palette();

// A model colour on the given palette: the window background is the content
// background of windows (Base), the window text its text (Text).
QColor resolve_colour(Colour colour, const QPalette& palette);

// Paints a surface's inner area in its own twips: the background, the
// printed texts, then the element layers bottom first, clipped to the inner
// area. The caller maps twips to the device (see twips.h); logical_dpi is
// that of the picture's pixels, which line widths and dots are counted in,
// so a scaled-up image gets thicker lines. Text is sized in twips and so
// keeps its size against the figure on every device.
void paint_picture(QPainter& painter, const PictureView& view, const QPalette& palette = figure_palette(),
                   double logical_dpi = kStandardDpi);

}  // namespace hakohige

#pragma once

#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QSizeF>

#include "canvas/picture_view.h"
#include "render/paint.h"
#include "render/twips.h"

namespace hakohige {

// The inner size, in twips, that the frame leaves of a surface whose outer
// size in the form is outer_twips: at 96 DPI 15615 × 3390 leaves 15555 × 3330.
QSizeF inner_size_twips(const QSizeF& outer_twips, double logical_dpi = kStandardDpi);

// Tells the surface the inner size its frame leaves of that outer size.
void fit_inside_frame(Surface& surface, const QSizeF& outer_twips, double logical_dpi = kStandardDpi);

// The outer size in pixels of a surface with its frame, from the inner size
// the surface measures (kFramePixels wide, see canvas/picture_sheet.h).
QSizeF framed_size_pixels(const Surface& surface, double logical_dpi = kStandardDpi);

// Paints a surface as the window shows it: the sunken frame along the edge of
// outer (pixels) and the picture in the area inside it, scale pixels to a
// pixel of the form at 96 DPI (the window's zoom; 1 in exports, which scale
// the painter instead).
void paint_framed_picture(QPainter& painter, const QRectF& outer, const PictureView& view,
                          const QPalette& palette = figure_palette(), double scale = 1);

}  // namespace hakohige

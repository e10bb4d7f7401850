#include "render/surface_frame.h"

#include <algorithm>
#include <cmath>

#include "render/paint.h"

namespace hakohige {

namespace {

// The classic client edge: a grey and a black line above and left, a white
// and a light grey one below and right.
void paint_sunken_edge(QPainter& painter, const QRectF& r, const QPalette& palette) {
  const auto colour = [&](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
  const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
  painter.fillRect(QRectF(x, y, w - 1, 1), colour(QPalette::Dark));
  painter.fillRect(QRectF(x, y, 1, h - 1), colour(QPalette::Dark));
  painter.fillRect(QRectF(x, y + h - 1, w, 1), colour(QPalette::Light));
  painter.fillRect(QRectF(x + w - 1, y, 1, h), colour(QPalette::Light));
  painter.fillRect(QRectF(x + 1, y + 1, w - 3, 1), colour(QPalette::Shadow));
  painter.fillRect(QRectF(x + 1, y + 1, 1, h - 3), colour(QPalette::Shadow));
  painter.fillRect(QRectF(x + 1, y + h - 2, w - 2, 1), colour(QPalette::Midlight));
  painter.fillRect(QRectF(x + w - 2, y + 1, 1, h - 2), colour(QPalette::Midlight));
}

}  // namespace

QSizeF inner_size_twips(const QSizeF& outer_twips, double logical_dpi) {
  const PixelRect inner = inner_twips(outer_twips.width(), outer_twips.height(), logical_dpi);
  return {inner.Width, inner.Height};
}

void fit_inside_frame(Surface& surface, const QSizeF& outer_twips, double logical_dpi) {
  const QSizeF inner = inner_size_twips(outer_twips, logical_dpi);
  surface.set_inner_size(single(inner.width()), single(inner.height()));
}

QSizeF framed_size_pixels(const Surface& surface, double logical_dpi) {
  const PixelRect framed = framed_pixels(surface, logical_dpi);
  return {framed.Width, framed.Height};
}

void paint_framed_picture(QPainter& painter, const QRectF& outer, const PictureView& view, const QPalette& palette,
                          double logical_dpi) {
  painter.save();
  paint_sunken_edge(painter, outer, palette);
  const QRectF inner = outer.adjusted(kFramePixels, kFramePixels, -kFramePixels, -kFramePixels);
  painter.setClipRect(inner, Qt::IntersectClip);
  painter.translate(inner.topLeft());
  const double scale = twips_to_pixels(1, logical_dpi);
  painter.scale(scale, scale);
  paint_picture(painter, view, palette, logical_dpi);
  painter.restore();
}

}  // namespace hakohige

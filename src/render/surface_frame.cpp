#include "render/surface_frame.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

#include "render/paint.h"

namespace hakohige {

namespace {

// The classic client edge: a grey and a black line above and left, a white
// and a light grey one below and right, each line so many device pixels.
void paint_sunken_edge(QPainter& painter, const QRect& r, int line, const QPalette& palette) {
  const auto colour = [&](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
  const int x = r.x(), y = r.y(), w = r.width(), h = r.height(), l = line;
  painter.fillRect(QRect(x, y, w - l, l), colour(QPalette::Dark));
  painter.fillRect(QRect(x, y, l, h - l), colour(QPalette::Dark));
  painter.fillRect(QRect(x, y + h - l, w, l), colour(QPalette::Light));
  painter.fillRect(QRect(x + w - l, y, l, h), colour(QPalette::Light));
  painter.fillRect(QRect(x + l, y + l, w - 3 * l, l), colour(QPalette::Shadow));
  painter.fillRect(QRect(x + l, y + l, l, h - 3 * l), colour(QPalette::Shadow));
  painter.fillRect(QRect(x + l, y + h - 2 * l, w - 2 * l, l), colour(QPalette::Midlight));
  painter.fillRect(QRect(x + w - 2 * l, y + l, l, h - 2 * l), colour(QPalette::Midlight));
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
                          double scale) {
  painter.save();
  // The frame and the inner area's corner lie on device pixels, so that the
  // frame's lines are alike on all four sides and the figure's lines fall on
  // the same pixels as in any export at that size.
  const QTransform to_device = painter.deviceTransform();
  const QRect device_outer = device_pixel_rect(to_device.mapRect(outer));
  const int line = device_pixel_width(scale * std::abs(to_device.m11()));
  painter.setWorldTransform(to_device.inverted() * painter.worldTransform());
  paint_sunken_edge(painter, device_outer, line, palette);
  const int frame = kFramePixels * line;
  const QRect inner = device_outer.adjusted(frame, frame, -frame, -frame);
  painter.setClipRect(inner, Qt::IntersectClip);
  // At a zoom the inner area's whole pixels may exceed the picture's own
  // size by a fraction of a pixel; that sliver shows the background too.
  if (view.surface) painter.fillRect(inner, resolve_colour(view.surface->Background, palette));
  painter.translate(inner.topLeft());
  const double twip = twips_to_pixels(1) * scale;
  painter.scale(twip * std::abs(to_device.m11()), twip * std::abs(to_device.m22()));
  paint_picture(painter, view, palette);
  painter.restore();
}

}  // namespace hakohige

#pragma once

// A surface's inner area painted alone, in a palette whose window colours
// differ from every colour the figures set themselves.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "render/paint.h"

namespace hakohige::test_support {

inline const QColor kBase(220, 235, 255);  // window background, so it differs from the surface's white
inline const QColor kText(128, 0, 0);      // window text
inline const QColor kWhite(255, 255, 255);

inline QPalette test_palette() {
  QPalette palette;
  palette.setColor(QPalette::Base, kBase);
  palette.setColor(QPalette::Text, kText);
  return palette;
}

// Renders a surface's inner area as a PNG export would: scale device pixels
// per 96-DPI pixel, on green where nothing is painted.
inline QImage render(const PictureView& view, double scale = 1) {
  const Surface& s = *view.surface;
  QImage image(static_cast<int>(twips_to_pixels(s.ScaleWidth()) * scale),
               static_cast<int>(twips_to_pixels(s.ScaleHeight()) * scale), QImage::Format_RGB32);
  image.fill(Qt::green);
  QPainter painter(&image);
  painter.scale(scale * twips_to_pixels(1), scale * twips_to_pixels(1));
  paint_picture(painter, view, test_palette());
  return image;
}

}  // namespace hakohige::test_support

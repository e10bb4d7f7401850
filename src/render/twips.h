#pragma once

// The conversions between the program's twips and Qt's device units. The
// layout of the window and of both figures is written in twips (1440 to the
// inch, a point is 20); a screen shows them at its logical DPI, so 15 twips
// make a pixel at 96 DPI.

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <cmath>

#include "canvas/picture_sheet.h"

namespace hakohige {

inline QSizeF twips_to_pixels(const QSizeF& twips, double logical_dpi = kStandardDpi) {
  return {twips_to_pixels(twips.width(), logical_dpi), twips_to_pixels(twips.height(), logical_dpi)};
}
inline QSizeF pixels_to_twips(const QSizeF& pixels, double logical_dpi = kStandardDpi) {
  return {pixels_to_twips(pixels.width(), logical_dpi), pixels_to_twips(pixels.height(), logical_dpi)};
}
inline QRectF twips_to_pixels(const QRectF& twips, double logical_dpi = kStandardDpi) {
  return {twips_to_pixels(twips.x(), logical_dpi), twips_to_pixels(twips.y(), logical_dpi),
          twips_to_pixels(twips.width(), logical_dpi), twips_to_pixels(twips.height(), logical_dpi)};
}
inline QRectF pixels_to_twips(const QRectF& pixels, double logical_dpi = kStandardDpi) {
  return {pixels_to_twips(pixels.x(), logical_dpi), pixels_to_twips(pixels.y(), logical_dpi),
          pixels_to_twips(pixels.width(), logical_dpi), pixels_to_twips(pixels.height(), logical_dpi)};
}

// Whole pixels for widget geometry. Position and size are rounded each on
// its own, so a control keeps the size it has in the form wherever it lies.
inline int twips_to_whole_pixels(double twips, double logical_dpi = kStandardDpi) {
  return static_cast<int>(std::lround(twips_to_pixels(twips, logical_dpi)));
}
inline QSize twips_to_pixel_size(const QSizeF& twips, double logical_dpi = kStandardDpi) {
  return {twips_to_whole_pixels(twips.width(), logical_dpi), twips_to_whole_pixels(twips.height(), logical_dpi)};
}
inline QRect twips_to_pixel_rect(const QRectF& twips, double logical_dpi = kStandardDpi) {
  return {twips_to_whole_pixels(twips.x(), logical_dpi), twips_to_whole_pixels(twips.y(), logical_dpi),
          twips_to_whole_pixels(twips.width(), logical_dpi), twips_to_whole_pixels(twips.height(), logical_dpi)};
}

}  // namespace hakohige

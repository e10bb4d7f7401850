#pragma once

// The conversions between the program's twips and Qt's device units. The
// layout of the window and of both figures is written in twips (1440 to the
// inch, a point is 20); a screen shows them at its logical DPI, so 15 twips
// make a pixel at 96 DPI.

#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "canvas/picture_sheet.h"

namespace hakohige {

// Whole pixels for widget geometry. Position and size are rounded each on
// its own, so a control keeps the size it has in the form wherever it lies.
inline int twips_to_whole_pixels(double twips, double logical_dpi = kStandardDpi) {
  return static_cast<int>(std::lround(twips_to_pixels(twips, logical_dpi)));
}
inline QRect twips_to_pixel_rect(const QRectF& twips, double logical_dpi = kStandardDpi) {
  return {twips_to_whole_pixels(twips.x(), logical_dpi), twips_to_whole_pixels(twips.y(), logical_dpi),
          twips_to_whole_pixels(twips.width(), logical_dpi), twips_to_whole_pixels(twips.height(), logical_dpi)};
}

// The edge of a span in whole device pixels: the nearest pixel boundary, a
// half up. That is where the rasteriser puts an unsnapped edge, so a figure
// drawn at one device pixel a picture pixel comes out as it always did.
// Coordinates are clamped far beyond any device first.
inline int device_pixel_edge(double device) {
  constexpr double kFarthest = 1e7;
  return static_cast<int>(std::floor(std::clamp(device, -kFarthest, kFarthest) + 0.5));
}
inline QRect device_pixel_rect(const QRectF& device) {
  const int left = device_pixel_edge(device.left()), top = device_pixel_edge(device.top());
  return {left, top, device_pixel_edge(device.right()) - left, device_pixel_edge(device.bottom()) - top};
}
// A width in whole device pixels, at least one.
inline int device_pixel_width(double device) {
  return std::max(1, static_cast<int>(std::lround(std::min(device, 1e7))));
}

}  // namespace hakohige

#include "window/form_scale.h"

#include <algorithm>
#include <cmath>

#include "render/twips.h"

namespace hakohige {

namespace {

int whole(double pixels) { return static_cast<int>(std::lround(pixels)); }

}  // namespace

FormScale FormScale::fit(const QSize& client) {
  const double width = twips_to_pixels(kFormClientWidth), height = twips_to_pixels(kFormClientHeight);
  const double factor = std::max(kMinimumFactor, std::min(client.width() / width, client.height() / height));
  // A whole-pixel margin keeps every control's edge where the rounding of
  // its own place puts it.
  const QPointF origin(std::max(0.0, std::floor((client.width() - width * factor) / 2)),
                       std::max(0.0, std::floor((client.height() - height * factor) / 2)));
  return {factor, origin};
}

QSize FormScale::client_size(double factor) {
  return {whole(twips_to_pixels(kFormClientWidth) * factor), whole(twips_to_pixels(kFormClientHeight) * factor)};
}

double FormScale::pixels(double twips) const { return twips_to_pixels(twips) * factor_; }

QPoint FormScale::point(double left_twips, double top_twips) const {
  return {whole(origin_.x() + pixels(left_twips)), whole(origin_.y() + pixels(top_twips))};
}

QRect FormScale::rect(const FormPlace& place) const {
  return {point(place.Left, place.Top), QSize(whole(pixels(place.Width)), whole(pixels(place.Height)))};
}

}  // namespace hakohige

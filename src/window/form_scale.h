#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include "form/form_layout.h"

namespace hakohige {

// How the form's twips become the window's pixels: the form's own factor at
// 96 DPI (15 twips a pixel) times one zoom factor for the whole form, which
// fits the form's client area into the window's, proportions kept, centred
// on the green. Controls, fonts, frames and surfaces all take the same one.
class FormScale {
 public:
  FormScale() = default;
  FormScale(double factor, QPointF origin) : factor_(factor), origin_(origin) {}

  // The largest zoom at which the whole form fits a client area of that
  // size, centred in it; never smaller than kMinimumFactor.
  static FormScale fit(const QSize& client);

  // The window's size at a zoom: the form's client area, whole pixels.
  static QSize client_size(double factor);

  // The smallest zoom the window allows; below it the captions no longer read.
  static constexpr double kMinimumFactor = 0.5;

  double factor() const { return factor_; }
  QPointF origin() const { return origin_; }

  // A place of the form in whole pixels of the window. Position and size are
  // rounded each on its own, so that controls of one size in the form keep
  // one size wherever they lie.
  QRect rect(const FormPlace& place) const;
  QPoint point(double left_twips, double top_twips) const;
  // A length of the form, in pixels (not rounded).
  double pixels(double twips) const;
  // A font size of the form, in points at this zoom.
  double points(double form_points) const { return form_points * factor_; }

  bool operator==(const FormScale&) const = default;

 private:
  double factor_ = 1;
  QPointF origin_;
};

}  // namespace hakohige

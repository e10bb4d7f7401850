#include "window/form_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>
#include <cmath>

namespace hakohige {

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

FormStyle* FormStyle::instance() {
  static QPointer<FormStyle> style;
  if (!style) {
    style = new FormStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

int FormStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  if (!widget) return base;
  const QVariant zoom = widget->property(zoom_property());
  if (!zoom.isValid()) return base;
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
      return static_cast<int>(std::lround(base * zoom.toDouble()));
    default:
      return base;
  }
}

}  // namespace hakohige

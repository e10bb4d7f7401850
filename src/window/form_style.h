#pragma once

#include <QProxyStyle>

namespace hakohige {

// The application's style with the option buttons' and check boxes'
// indicators, and the gap after them, grown with the form's zoom, which a
// control carries as its zoom_property(). At zoom 1 it is the style itself.
class FormStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // The one instance, owned by the application (widgets do not own their
  // style, and it must outlive every window).
  static FormStyle* instance();

  static const char* zoom_property() { return "hakohigeZoom"; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  FormStyle();
};

}  // namespace hakohige

#include "window/form_controls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <string_view>

#include "canvas/text_fit.h"
#include "form/form.h"
#include "render/fonts.h"
#include "render/twips.h"
#include "window/form_scale.h"
#include "window/form_style.h"
#include "window/surface_widget.h"

namespace hakohige {

namespace {

// The pixels an option button's caption keeps free at its right end.
constexpr int kOptionEndPixels = 2;

// Widths in a control's own font at the form's zoom, in twips of the form.
class ControlTextMeasure : public TextMeasure {
 public:
  explicit ControlTextMeasure(const FormScale& scale) : scale_(scale) {}
  double width_twips(std::string_view text, double points) const override {
    const QFontMetricsF metrics(figure_font(scale_.points(points)));
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return pixels_to_twips(metrics.horizontalAdvance(shown)) / scale_.factor();
  }

 private:
  const FormScale& scale_;
};

// An option button's caption in the room its indicator leaves: smaller, or
// cut and whole in the tooltip, when the zoom leaves too little.
void fit_option_caption(QRadioButton* option, const ControlLayout& layout, const FormScale& scale) {
  QStyleOptionButton style_option;
  style_option.initFrom(option);
  const QStyle* style = option->style();
  const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &style_option, option) +
                        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &style_option, option);
  const double room = pixels_to_twips(option->width() - indicator - kOptionEndPixels) / scale.factor();
  const FittedText fitted = fit_text(ControlTextMeasure(scale), layout.Caption, control_font_points(layout), room);
  option->setFont(figure_font(scale.points(fitted.FontSize)));
  option->setText(QString::fromStdString(fitted.Text));
  option->setToolTip(fitted.Cut ? QString::fromUtf8(layout.Caption) : QString());
}

}  // namespace

QWidget* build_form_control(const ControlLayout& layout, Form1& form, const FormScale& scale, QWidget* parent) {
  const QString name = QString::fromUtf8(layout.Name);
  const QString caption = QString::fromUtf8(layout.Caption);
  const QFont font = figure_font(scale.points(control_font_points(layout)));
  QWidget* widget = nullptr;
  switch (layout.Kind) {
    case ControlKind::PushButton:
      widget = new QPushButton(caption, parent);
      break;
    case ControlKind::Label: {
      auto* label = new QLabel(caption, parent);
      label->setAlignment(Qt::AlignCenter);
      label->setAutoFillBackground(true);
      widget = label;
      break;
    }
    case ControlKind::OptionButton: {
      auto* option = new QRadioButton(caption, parent);
      // Option buttons keep their own button-face background on the green form.
      option->setAutoFillBackground(true);
      // Their indicators grow with the form's zoom.
      option->setStyle(FormStyle::instance());
      QPalette face = option->palette();
      face.setColor(QPalette::Window, face.color(QPalette::Button));
      option->setPalette(face);
      widget = option;
      break;
    }
    case ControlKind::Surface: {
      const bool table = name == u"Picture2";
      auto* surface = table ? new SurfaceWidget(form.Picture2, layout.Place, parent)
                            : new SurfaceWidget(form.Picture3, layout.Place, parent);
      // Focusable for the menu key; the tooltip comes from the window.
      surface->setFocusPolicy(Qt::TabFocus);
      surface->setObjectName(name);
      return surface;  // the widget places itself
    }
  }
  widget->setObjectName(name);
  widget->setFont(font);
  widget->setGeometry(scale.rect(layout.Place));
  return widget;
}

void zoom_form_control(QWidget* control, const ControlLayout& layout, const FormScale& scale) {
  if (auto* surface = qobject_cast<SurfaceWidget*>(control)) {
    surface->set_scale(scale);
    return;
  }
  control->setGeometry(scale.rect(layout.Place));
  control->setProperty(FormStyle::zoom_property(), scale.factor());
  if (auto* option = qobject_cast<QRadioButton*>(control)) {
    fit_option_caption(option, layout, scale);
  } else {
    control->setFont(figure_font(scale.points(control_font_points(layout))));
  }
}

}  // namespace hakohige

#include "window/form_controls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <string_view>

#include "canvas/text_fit.h"
#include "form/caption_colours.h"
#include "form/form.h"
#include "form/option_captions.h"
#include "render/fonts.h"
#include "render/twips.h"
#include "window/form_scale.h"
#include "window/form_style.h"
#include "window/surface_widget.h"

namespace hakohige {

namespace {

// The pixels an option button's caption keeps free at its right end.
constexpr int kOptionEndPixels = 2;

// Widths in the figure font on the screen: a size in points of the screen,
// twips of the screen.
class ScreenTextMeasure : public TextMeasure {
 public:
  double width_twips(std::string_view text, double points) const override {
    const QFontMetricsF metrics(figure_font(points));
    return pixels_to_twips(metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
  }
};

// An option button's caption as the form's rule has it at this zoom: whole
// at a legible size in a wider button, or shortened with the whole name
// in the tooltip (and in the sheet list).
void fit_option_caption(QRadioButton* option, const ControlLayout& layout, const FormScale& scale) {
  QStyleOptionButton style_option;
  style_option.initFrom(option);
  const QStyle* style = option->style();
  const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &style_option, option) +
                        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &style_option, option);
  const auto captions = fit_option_captions(ScreenTextMeasure(), scale.factor(), indicator + kOptionEndPixels);
  const OptionCaption& fitted = captions.at(static_cast<std::size_t>(&layout - &form_control("Option1(0)")));
  option->setGeometry(scale.rect(fitted.Place));
  option->setFont(figure_font(fitted.FontPixels * 0.75));
  option->setText(QString::fromStdString(fitted.Text));
  option->setToolTip(fitted.Text != layout.Caption ? QString::fromUtf8(layout.Caption) : QString());
}

}  // namespace

void give_caption_colours(QPushButton* button) {
  const auto qt = [](Colour c) { return QColor(c.red, c.green, c.blue); };
  QPalette palette = button->palette();
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, qt(kDisabledCaption));
  palette.setColor(QPalette::Disabled, QPalette::Button, qt(kDisabledFace));
  button->setPalette(palette);
}

QWidget* build_form_control(const ControlLayout& layout, Form1& form, const FormScale& scale, QWidget* parent) {
  const QString name = QString::fromUtf8(layout.Name);
  const QString caption = QString::fromUtf8(layout.Caption);
  const QFont font = figure_font(scale.points(control_font_points(layout)));
  QWidget* widget = nullptr;
  switch (layout.Kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(caption, parent);
      give_caption_colours(button);
      widget = button;
      break;
    }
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

// The window's zoom: the whole form scaled to fit the window, the title in
// Label1 fitted to its space, and full screen for projection.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOptionButton>
#include <algorithm>
#include <string_view>

#include "canvas/text_fit.h"
#include "render/fonts.h"
#include "render/text_measure.h"
#include "render/twips.h"
#include "window/focus_mark.h"
#include "window/form_style.h"
#include "window/main_window.h"
#include "window/presentation_screen.h"
#include "window/surface_widget.h"

namespace hakohige {

namespace {

// The pixels an option button's caption keeps free at its right end.
constexpr int kOptionEndPixels = 2;
// What a window manager's frame and a panel may take of the available
// area round a restored window.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 48;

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

QSize MainWindow::restored_client_size() const {
  const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
  const QSize form = FormScale::client_size(1);
  if (!shown_on) return form;
  const QSize room = shown_on->availableGeometry().size() - QSize(kDecorationWidth, kDecorationHeight);
  const double factor = std::min({1.0, static_cast<double>(room.width()) / form.width(),
                                  static_cast<double>(room.height()) / form.height()});
  return FormScale::client_size(std::max(FormScale::kMinimumFactor, factor));
}

// The size the window has now, not the event's: a resize posted before the
// window was shown can arrive after the window manager's maximising.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  apply_scale(FormScale::fit(size()));
  if (presentation_) presentation_->setGeometry(rect());
}

// Every control at its place and font size at the new zoom; the surfaces
// draw their elements anew at it.
void MainWindow::apply_scale(const FormScale& scale) {
  if (scale == scale_) return;
  scale_ = scale;
  for (std::size_t i = 0; i < kFormControls.size(); ++i) {
    const ControlLayout& layout = kFormControls[i];
    if (auto* surface = qobject_cast<SurfaceWidget*>(controls_[i])) {
      surface->set_scale(scale);
      continue;
    }
    controls_[i]->setGeometry(scale.rect(layout.Place));
    controls_[i]->setProperty(FormStyle::zoom_property(), scale.factor());
    if (auto* option = qobject_cast<QRadioButton*>(controls_[i])) {
      fit_option_caption(option, layout, scale);
    } else {
      controls_[i]->setFont(figure_font(scale.points(control_font_points(layout))));
    }
  }
  place_title();
  if (Combo1) place_sheet_chooser();
  if (focus_mark_) focus_mark_->set_zoom(scale.factor());
}

// Label1 sizes itself to the data title, from its left edge; a title too
// long for the space up to 終了 is drawn smaller, then cut, and shown whole
// in its tooltip.
void MainWindow::place_title() {
  const ControlLayout& label = form_control("Label1");
  const std::string& caption = form_.Label1.Caption;
  const FittedText fitted = fit_text(FigureTextMeasure(), caption, label.FontSize, label1_room());
  Label1->setFont(figure_font(scale_.points(fitted.FontSize)));
  Label1->setText(QString::fromStdString(fitted.Text));
  Label1->setToolTip(fitted.Cut ? QString::fromStdString(caption) : QString());
  Label1->adjustSize();
  Label1->move(scale_.point(label.Place.Left, label.Place.Top));
}

bool MainWindow::presenting() const { return presentation_ != nullptr && presentation_->isVisible(); }

// The presentation covers the window, made full screen for it; leaving
// gives the window back the state it had and the focus to the form.
void MainWindow::toggle_presentation() {
  if (presenting()) {
    presentation_->hide();
    setWindowState(before_presentation_);
    Command2->setFocus();
    return;
  }
  if (!presentation_) {
    presentation_ = new PresentationScreen(*this);
    connect(presentation_, &PresentationScreen::leave_requested, this, &MainWindow::toggle_presentation);
  }
  before_presentation_ = windowState();
  setWindowState(windowState() | Qt::WindowFullScreen);
  presentation_->setGeometry(rect());
  presentation_->show();
  presentation_->raise();
  presentation_->setFocus();
  presentation_->follow();
}

void MainWindow::toggle_full_screen() {
  if (isFullScreen()) {
    setWindowState(before_full_screen_);
    return;
  }
  before_full_screen_ = windowState() & ~Qt::WindowFullScreen;
  setWindowState(windowState() | Qt::WindowFullScreen);
}

}  // namespace hakohige

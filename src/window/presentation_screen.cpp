#include "window/presentation_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "canvas/text_fit.h"
#include "render/fonts.h"
#include "render/text_measure.h"
#include "render/twips.h"
#include "window/form_controls.h"
#include "window/form_scale.h"
#include "window/main_window.h"
#include "window/surface_widget.h"
#include "window/window_menus.h"

namespace hakohige {

namespace {

QColor to_qcolor(Colour c) { return QColor(c.red, c.green, c.blue); }

QRect pixel_rect(const PixelRect& r) {
  return {static_cast<int>(std::lround(r.Left)), static_cast<int>(std::lround(r.Top)),
          static_cast<int>(std::lround(r.Width)), static_cast<int>(std::lround(r.Height))};
}

FormPlace twips_place(const PixelRect& r) {
  return {pixels_to_twips(std::round(r.Left)), pixels_to_twips(std::round(r.Top)), pixels_to_twips(std::round(r.Width)),
          pixels_to_twips(std::round(r.Height))};
}

}  // namespace

PresentationScreen::PresentationScreen(MainWindow& window) : QWidget(&window), window_(window) {
  setObjectName("Presentation");
  setAutoFillBackground(true);
  title_ = new QLabel(this);
  title_->setAutoFillBackground(true);
  title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  title_->setContentsMargins(6, 0, 6, 0);  // the room fit_presentation_title keeps
  QPalette label = title_->palette();
  label.setColor(QPalette::Window, to_qcolor(kLabelWhite));
  label.setColor(QPalette::WindowText, Qt::black);
  title_->setPalette(label);
  QPushButton* form_stages[] = {window.Command2, window.Command3, window.Command4};
  for (std::size_t i = 0; i < stages_.size(); ++i) {
    QPushButton* form_button = form_stages[i];
    stages_[i] = new QPushButton(form_button->text(), this);
    stages_[i]->setObjectName(form_button->objectName());
    give_caption_colours(stages_[i]);
    connect(stages_[i], &QPushButton::clicked, form_button, &QPushButton::click);
  }
  leave_ = new QPushButton(QString::fromUtf8(kPresentationLeaveCaption), this);
  connect(leave_, &QPushButton::clicked, this, &PresentationScreen::leave_requested);
  table_ = new SurfaceWidget(pictures_.table, FormPlace{0, 0, 1500, 1500}, this);
  plot_ = new SurfaceWidget(pictures_.plot, FormPlace{0, 0, 1500, 1500}, this);
  for (SurfaceWidget* surface : {table_, plot_}) {
    connect(surface, &SurfaceWidget::context_menu_requested, this,
            [this, surface](const QPoint& at) { show_menu(surface, at); });
  }
  setFocusPolicy(Qt::StrongFocus);
}

void PresentationScreen::follow() {
  if (!isVisible() || width() <= 0 || height() <= 0) return;
  const Form1& form = window_.form();
  layout_ = lay_out_presentation(form, width(), height(), FigureTextMeasure());
  QPalette back = palette();
  back.setColor(QPalette::Window, to_qcolor(kFormGreen));
  setPalette(back);

  const FittedText fitted = fit_presentation_title(FigureTextMeasure(), layout_, form.Label1.Caption);
  title_->setFont(figure_font(fitted.FontSize));
  title_->setText(QString::fromStdString(fitted.Text));
  title_->setToolTip(fitted.Cut ? QString::fromStdString(form.Label1.Caption) : QString());
  title_->setVisible(!form.Label1.Caption.empty());
  title_->setGeometry(pixel_rect(layout_.title));

  const QFont button_font = figure_font(layout_.bar_font_pixels * 0.75);
  QPushButton* form_stages[] = {window_.Command2, window_.Command3, window_.Command4};
  for (std::size_t i = 0; i < stages_.size(); ++i) {
    stages_[i]->setFont(button_font);
    stages_[i]->setGeometry(pixel_rect(layout_.stages[i]));
    stages_[i]->setEnabled(form_stages[i]->isEnabled());
  }
  leave_->setFont(button_font);
  leave_->setGeometry(pixel_rect(layout_.leave));

  table_->set_place(twips_place(layout_.table));
  plot_->set_place(twips_place(layout_.plot));
  draw_presentation(form, layout_, pictures_);
  table_->update_from_model();
  plot_->update_from_model();
}

void PresentationScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  follow();
}

void PresentationScreen::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (event->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(event);
  if (key >= Qt::Key_1 && key <= Qt::Key_3) {
    QPushButton* stage = stages_[static_cast<std::size_t>(key - Qt::Key_1)];
    if (stage->isEnabled()) stage->click();
    return;
  }
  if (key == Qt::Key_Escape || key == Qt::Key_F5) {
    emit leave_requested();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The form's menu of that figure, for the series column under the mouse
// in the presentation's columns.
void PresentationScreen::show_menu(SurfaceWidget* surface, const QPoint& global_position) {
  const double x = surface->to_twips(QPointF(surface->mapFromGlobal(global_position)) + QPointF(0.5, 0.5)).x();
  const ColumnGrid& grid = layout_.table_frame.columns;
  int column = -1;
  if (grid.width > 0 && x >= grid.first_left) {
    const auto place = static_cast<std::size_t>((x - grid.first_left) / grid.width);
    if (place < layout_.columns.size()) column = layout_.columns[place];
  }
  SurfaceWidget* form_surface = surface == plot_ ? window_.Picture3 : window_.Picture2;
  const std::unique_ptr<QMenu> menu(window_.menus().surface_menu(form_surface, column));
  menu->exec(global_position);
  follow();
}

}  // namespace hakohige

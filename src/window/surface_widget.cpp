#include "window/surface_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <stdexcept>
#include <utility>

#include "figures/figure_layout.h"
#include "render/surface_frame.h"
#include "render/twips.h"
#include "window/form_scale.h"

namespace hakohige {

SurfaceWidget::SurfaceWidget(Surface& surface, PictureView view, const FormPlace& place, QWidget* parent)
    : QWidget(parent), surface_(surface), view_(std::move(view)), place_(place) {
  if (view_.surface != &surface) throw std::logic_error("the view shows another surface");
  setAttribute(Qt::WA_OpaquePaintEvent);
  fit_inside_frame(surface, QSizeF(place.Width, place.Height));
  set_scale(FormScale{});
  // A visible surface shows with its parent; showing here would open a
  // parentless widget as a window of its own.
  if (!surface.Visible) hide();
}

void SurfaceWidget::set_scale(const FormScale& scale) {
  scale_ = scale.factor();
  setGeometry(scale.rect(place_));
  update();
}

void SurfaceWidget::set_place(const FormPlace& place) {
  place_ = place;
  fit_inside_frame(surface_, QSizeF(place.Width, place.Height));
  set_scale(FormScale{});
}

QPointF SurfaceWidget::to_twips(const QPointF& local) const {
  const QPointF inner = local - QPointF(kFramePixels, kFramePixels) * scale_;
  return inner * (pixels_to_twips(1) / scale_);
}

int SurfaceWidget::column_at(const QPoint& local) const {
  // The pixel under the mouse counts by its middle: the pixel a column's
  // left line is drawn on belongs to that column, as the line does.
  const QPointF twips = to_twips(QPointF(local) + QPointF(0.5, 0.5));
  return hakohige::column_at(twips.x(), view_.surface->ScaleWidth());
}

void SurfaceWidget::update_from_model() {
  setVisible(view_.surface->Visible);
  update();
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Figures keep their own light colours, whatever the desktop's scheme.
  paint_framed_picture(painter, QRectF(rect()), view_, figure_palette(), scale_);
}

// The menu key and Shift+F10 open the menu at the surface's top left, as
// not every platform turns them into a context-menu request itself.
void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
  const bool menu_key = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shift_f10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (!menu_key && !shift_f10) {
    QWidget::keyPressEvent(event);
    return;
  }
  emit context_menu_requested(mapToGlobal(QPoint(width() / 8, height() / 8)));
  event->accept();
}

void SurfaceWidget::contextMenuEvent(QContextMenuEvent* event) {
  emit context_menu_requested(event->globalPos());
  event->accept();
}

}  // namespace hakohige

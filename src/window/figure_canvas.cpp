#include "window/figure_canvas.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "render/paint.h"
#include "render/picture_export.h"

namespace hakohige {

FigureCanvas::FigureCanvas(Fit fit, QWidget* parent) : QWidget(parent), fit_(fit) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::TabFocus);  // for the menu key
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHeightForWidth(fit == Fit::Width);
  setSizePolicy(policy);
  setMinimumSize(120, 80);
}

void FigureCanvas::set_views(std::vector<PictureView> views) {
  views_ = std::move(views);
  updateGeometry();
  update();
}

QSize FigureCanvas::sizeHint() const {
  const QSizeF size = pictures_size(views_);
  if (size.isEmpty()) return {640, 400};
  return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

int FigureCanvas::heightForWidth(int width) const {
  const QSizeF size = pictures_size(views_);
  if (size.isEmpty()) return minimumHeight();
  return static_cast<int>(std::ceil(width * size.height() / size.width()));
}

void FigureCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), figure_palette().color(QPalette::Base));
  const QSizeF size = pictures_size(views_);
  if (size.isEmpty()) return;
  // As large as fits, centred across and from the top down.
  const QSizeF fitted = size.scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
  paint_pictures_fitted(painter, QRectF(QPointF((width() - fitted.width()) / 2, 0), fitted), views_);
}

void FigureCanvas::contextMenuEvent(QContextMenuEvent* event) {
  emit context_menu_requested(event->globalPos());
  event->accept();
}

}  // namespace hakohige

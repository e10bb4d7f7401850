#include "window/surface_widget.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <stdexcept>
#include <utility>

#include "figures/figure_layout.h"
#include "render/surface_frame.h"
#include "render/twips.h"

namespace hakohige {

SurfaceWidget::SurfaceWidget(Surface& surface, PictureView view, const FormPlace& place, QWidget* parent)
    : QWidget(parent), view_(std::move(view)) {
  if (view_.surface != &surface) throw std::logic_error("the view shows another surface");
  setAttribute(Qt::WA_OpaquePaintEvent);
  const double dpi = logical_dpi();
  const QRect geometry = twips_to_pixel_rect(QRectF(place.Left, place.Top, place.Width, place.Height), dpi);
  move(geometry.topLeft());
  setFixedSize(geometry.size());
  fit_inside_frame(surface, QSizeF(place.Width, place.Height), dpi);
  // A visible surface shows with its parent; showing here would open a
  // parentless widget as a window of its own.
  if (!surface.Visible) hide();
}

int SurfaceWidget::column_at(const QPoint& local) const {
  const double x_twips = pixels_to_twips(local.x() + 0.5 - kFramePixels, logical_dpi());
  return hakohige::column_at(x_twips, view_.surface->ScaleWidth());
}

void SurfaceWidget::update_from_model() {
  setVisible(view_.surface->Visible);
  update();
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Figures keep their own light colours, whatever the desktop's scheme.
  paint_framed_picture(painter, QRectF(rect()), view_, figure_palette(), logical_dpi());
}

void SurfaceWidget::contextMenuEvent(QContextMenuEvent* event) {
  emit context_menu_requested(event->globalPos());
  event->accept();
}

double SurfaceWidget::logical_dpi() const { return logicalDpiX(); }

}  // namespace hakohige

#pragma once

#include <QPoint>
#include <QRectF>
#include <QWidget>

#include "canvas/picture_view.h"
#include "form/form_layout.h"

namespace hakohige {

// One drawing surface in the window: a fixed-size widget with a sunken
// frame, painting its picture inside it. It owns nothing of the model; the
// owner calls update_from_model() after changing it.
class SurfaceWidget : public QWidget {
  Q_OBJECT

 public:
  // place is the surface's place and size in the form. The widget tells
  // surface the inner size its frame leaves at the screen's DPI, and starts
  // hidden if the surface is.
  SurfaceWidget(Surface& surface, PictureView view, const FormPlace& place, QWidget* parent = nullptr);
  template <typename Picture>
  SurfaceWidget(Picture& picture, const FormPlace& place, QWidget* parent = nullptr)
      : SurfaceWidget(picture.surface, picture.view(), place, parent) {}

  const PictureView& view() const { return view_; }

  // The series column (0 to 11) under a point of the widget, -1 for none.
  // The pixel counts by its middle: the pixel a column's left line is drawn
  // on belongs to that column, as the line does.
  int column_at(const QPoint& local) const;

  // Shows or hides the widget as the surface's Visible says and repaints.
  void update_from_model();

 signals:
  // A right click or the menu key over the surface; the window fills the menu.
  void context_menu_requested(const QPoint& global_position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  double logical_dpi() const;

  PictureView view_;
};

}  // namespace hakohige

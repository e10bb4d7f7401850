#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "canvas/picture_view.h"
#include "form/form_layout.h"

namespace hakohige {

class FormScale;

// One drawing surface in the window: a widget with a sunken frame, painting
// its picture inside it at the form's scale. It owns nothing of the model;
// the owner calls update_from_model() after changing it.
class SurfaceWidget : public QWidget {
  Q_OBJECT

 public:
  // place is the surface's place and size in the form. The widget tells
  // surface the inner size its frame leaves at 96 DPI (the form's own
  // size, whatever the scale), and starts hidden if the surface is.
  SurfaceWidget(Surface& surface, PictureView view, const FormPlace& place, QWidget* parent = nullptr);
  template <typename Picture>
  SurfaceWidget(Picture& picture, const FormPlace& place, QWidget* parent = nullptr)
      : SurfaceWidget(picture.surface, picture.view(), place, parent) {}

  const PictureView& view() const { return view_; }
  double scale() const { return scale_; }

  // Takes its place at the form's scale and draws its picture at it anew.
  void set_scale(const FormScale& scale);
  // Moves to another place (at zoom 1), the surface's inner size with it.
  void set_place(const FormPlace& place);

  // A point of the widget in twips of the surface's inner area.
  QPointF to_twips(const QPointF& local) const;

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
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Surface& surface_;
  PictureView view_;
  FormPlace place_;
  double scale_ = 1;
};

}  // namespace hakohige

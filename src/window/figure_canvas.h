#pragma once

#include <QSize>
#include <QWidget>
#include <vector>

#include "canvas/picture_view.h"

namespace hakohige {

// The figure of a view window, painted by the one paint path as large as
// the widget lets it be, in the figures' own light colours. It owns nothing
// of the model; the owner hands it the views again after drawing them.
class FigureCanvas : public QWidget {
  Q_OBJECT

 public:
  // Whole: the figure fits the widget both ways. Width: it fills the width
  // and tells its height for that width (a figure that scrolls).
  enum class Fit { Whole, Width };

  explicit FigureCanvas(Fit fit, QWidget* parent = nullptr);

  // Empty: the canvas stays white.
  void set_views(std::vector<PictureView> views);
  const std::vector<PictureView>& views() const { return views_; }

  // The figure at an ordinary screen's size.
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return fit_ == Fit::Width; }
  int heightForWidth(int width) const override;

 signals:
  // A right click or the menu key over the figure.
  void context_menu_requested(const QPoint& global_position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  Fit fit_;
  std::vector<PictureView> views_;
};

}  // namespace hakohige

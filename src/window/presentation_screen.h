#pragma once

#include <QWidget>
#include <array>

#include "form/presentation.h"

class QLabel;
class QPushButton;

namespace hakohige {

class MainWindow;
class SurfaceWidget;

// 発表用の表示 in the window: over the whole form, the data title, ①②③
// and 戻る in a slim bar, and the form's table and plot drawn anew where
// the presentation layout puts them. The buttons press the form's, so that
// every stage runs as it does there; keys 1, 2 and 3 press them too, Esc
// and F5 leave. A right click on a figure opens the form's figure menu.
class PresentationScreen : public QWidget {
  Q_OBJECT

 public:
  explicit PresentationScreen(MainWindow& window);

  // Laid out and drawn anew from the form, as after any change of it.
  void follow();

  QLabel* title() const { return title_; }
  const std::array<QPushButton*, 3>& stages() const { return stages_; }
  SurfaceWidget* table() const { return table_; }
  SurfaceWidget* plot() const { return plot_; }
  const PresentationLayout& layout() const { return layout_; }

 signals:
  void leave_requested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void show_menu(SurfaceWidget* surface, const QPoint& global_position);

  MainWindow& window_;
  PresentationPictures pictures_;
  PresentationLayout layout_;
  QLabel* title_ = nullptr;
  std::array<QPushButton*, 3> stages_{};
  QPushButton* leave_ = nullptr;
  SurfaceWidget* table_ = nullptr;
  SurfaceWidget* plot_ = nullptr;
};

}  // namespace hakohige

#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "canvas/picture_view.h"
#include "core/analysis_state.h"
#include "stats/shown_digits.h"
#include "stats/value_axis.h"
#include "window/figure_canvas.h"

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QScrollArea;

namespace hakohige {

class MainWindow;

// What the views draw from: the main window's state as the summary leaves
// it, with the axis that the box plot takes.
struct ViewData {
  AnalysisState state{};
  AxisChoice axis;
  ShownDigits digits;  // how the numbers show
};

// A window of its own for one teaching view: a row of controls above the
// figure, the figure as large as the window lets it be, and 画像として保存…,
// コピー and 印刷… as buttons and in the figure's menu, done as the main
// window does them for its surfaces. Closing it only hides it, so that its
// settings are kept for the run.
class ViewWindow : public QWidget {
  Q_OBJECT

 public:
  // file_name is what 画像として保存… suggests.
  ViewWindow(MainWindow& main, const QString& title, QString file_name, FigureCanvas::Fit fit);

  // Draws the view from the data, or, for null, shows that there are none
  // yet. The data outlive the next call.
  void show_data(const ViewData* data);

  FigureCanvas* canvas() const { return canvas_; }
  // The note above the figure: no data, or what is wrong with a setting.
  QString note() const;
  // The buttons' actions, in their order (for tests).
  const std::vector<QAction*>& figure_actions() const { return actions_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Draws the figure and hands the canvas its views.
  virtual void draw(const ViewData& data) = 0;
  // What the figure's menu has after the buttons' actions.
  virtual void add_menu_items(QMenu* /*menu*/) {}

  const ViewData* data() const { return data_; }
  void redraw();
  // Where a view puts its own controls, left of the buttons.
  QBoxLayout* controls() const { return controls_; }
  // An action of the figure: a button in the row and an item of its menu.
  QAction* add_figure_action(const QString& text, const QKeySequence& shortcut);
  void set_note(const QString& text);
  // A user's action in this window, as the main window guards its own.
  void guarded(const std::function<void()>& action);
  MainWindow& main_window() const { return main_; }

 private:
  void show_menu(const QPoint& global_position);
  void fit_to_width();

  MainWindow& main_;
  QString file_name_;
  const ViewData* data_ = nullptr;
  QBoxLayout* controls_ = nullptr;
  QBoxLayout* buttons_ = nullptr;
  QLabel* note_ = nullptr;
  FigureCanvas* canvas_ = nullptr;
  QScrollArea* scroll_ = nullptr;  // for a figure that fills the width
  std::vector<QAction*> actions_;
};

}  // namespace hakohige

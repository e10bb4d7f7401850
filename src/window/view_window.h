#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "canvas/picture_view.h"
#include "views/menus.h"
#include "views/teaching_view.h"
#include "window/figure_canvas.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;

namespace hakohige {

class MainWindow;

// A window of its own for one teaching view: a row of controls above the
// figure, one for each of the view's settings, the figure as large as the
// window lets it be, and 画像として保存…, コピー and 印刷… (with the
// view's table as text, where it has one) as buttons and in the figure's
// menu, done as the main window does them for its surfaces. It only
// translates: what the user does goes to the view, and what the view drew
// comes back as widgets. Closing it only hides it, so that its settings
// are kept for the run.
class ViewWindow : public QWidget {
  Q_OBJECT

 public:
  ViewWindow(MainWindow& main, std::unique_ptr<TeachingView> view);
  ~ViewWindow() override;

  // Draws the view of the data, or, for none, shows that there are none yet.
  void show_data(std::optional<ViewData> data);
  // The series of that column, where the data has one (the one under the
  // mouse when the view was asked for).
  void choose_series(int column);
  void choose_series(const std::string& choice, int column);

  const TeachingView& view() const { return *view_; }
  FigureCanvas* canvas() const { return canvas_; }
  // The note above the figure: no data, or what is wrong with a setting.
  QString note() const;
  // The buttons' actions, in their order (for tests).
  const std::vector<QAction*>& figure_actions() const { return actions_; }
  // The controls of the view's settings, by the setting's id; null for none.
  QCheckBox* check_box(std::string_view choice) const;
  QLineEdit* entry(std::string_view choice) const;
  QComboBox* series_list(std::string_view choice = "series") const;
  // The column of the series shown; -1 for none.
  int shown_series() const;

  // The file dialog of 「CSV で保存…」: the path chosen, empty when
  // cancelled (replaceable, for tests).
  std::function<QString(const QString& suggested)> ask_csv_path;
  void copy_tsv();
  void save_csv();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void add_controls();
  void run(MenuCommand command);
  QAction* add_figure_action(const QString& text, const QKeySequence& shortcut);
  void redraw();
  void show_choices(const ShownView& shown);
  void set_note(const QString& text);
  void guarded(const std::function<void()>& action);
  void show_menu(const QPoint& global_position);
  void fit_to_width();

  MainWindow& main_;
  std::unique_ptr<TeachingView> view_;
  std::vector<QWidget*> controls_;  // a QCheckBox, QLineEdit or QComboBox per choice, in their order
  QBoxLayout* control_rows_ = nullptr;  // the rows of settings
  QBoxLayout* controls_row_ = nullptr;  // the row settings are added to
  int row_width_ = 0;                   // what it holds so far, in pixels
  QBoxLayout* buttons_ = nullptr;
  QLabel* note_ = nullptr;
  FigureCanvas* canvas_ = nullptr;
  QScrollArea* scroll_ = nullptr;  // for a figure that fills the width
  std::vector<QAction*> actions_;
};

}  // namespace hakohige

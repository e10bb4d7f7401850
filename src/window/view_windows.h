#pragma once

// The teaching views, each in a window of its own that follows the main
// window's data: 「統計量の一覧」, 「横向きの箱ひげ図」 and 「四分位数の求め方」.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "figures/horizontal_plot.h"
#include "figures/quartile_figure.h"
#include "figures/statistics_figure.h"
#include "window/view_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace hakohige {

class MainWindow;

// One row per present series, the thirteen quantities as columns; also as
// tab-separated text for the clipboard and as a CSV file.
class StatisticsWindow : public ViewWindow {
  Q_OBJECT

 public:
  explicit StatisticsWindow(MainWindow& main);

  // The file dialog of 「CSV で保存…」: the path chosen, empty when
  // cancelled (replaceable, for tests).
  std::function<QString(const QString& suggested)> ask_csv_path;

  void copy_tsv();
  void save_csv();

 protected:
  void draw(const ViewData& data) override;
  void add_menu_items(QMenu* menu) override;

 private:
  StatisticsPicture picture_;
};

// Every present series as a horizontal box plot on one axis, with the four
// switches, each off until chosen, and the histogram's classes.
class HorizontalWindow : public ViewWindow {
  Q_OBJECT

 public:
  explicit HorizontalWindow(MainWindow& main);

  QCheckBox* histogram = nullptr;
  QCheckBox* dots = nullptr;
  QCheckBox* outliers = nullptr;
  QCheckBox* mean = nullptr;
  QLineEdit* class_width = nullptr;  // empty: the axis step
  QLineEdit* class_start = nullptr;  // empty: the axis bottom

  const HorizontalExtras& extras() const { return extras_; }
  const HorizontalPicture& picture() const { return picture_; }

 protected:
  void draw(const ViewData& data) override;

 private:
  // Takes the switches and the classes typed; a class entry that is no
  // number keeps the classes as they were and says so.
  void take_settings();

  HorizontalPicture picture_;
  HorizontalExtras extras_;
  QString entry_problem_;  // what is wrong with the classes typed
};

// How the quartiles of one series were found, chosen in the window.
class QuartileWindow : public ViewWindow {
  Q_OBJECT

 public:
  explicit QuartileWindow(MainWindow& main);

  QComboBox* series = nullptr;  // the present series; item data: the column k
  // The series shown: column k when it is present, else the one chosen
  // before, else the first.
  void choose_series(int k);
  // The column of the series shown; -1 for none.
  int shown_series() const;

 protected:
  void draw(const ViewData& data) override;
  void add_menu_items(QMenu* menu) override;

 private:
  void fill_series_list(const AnalysisState& state);

  QuartilePicture picture_;
  int chosen_ = -1;
};

// The three view windows of the main window, made when first opened. Each
// opens from the surfaces' menu and by its shortcut anywhere in the main
// window; an open one is drawn again whenever the main window's model
// changes. With every view closed they cost nothing.
class ViewWindows : public QObject {
  Q_OBJECT

 public:
  explicit ViewWindows(MainWindow& main);
  ~ViewWindows() override;

  static const QKeySequence kStatisticsKey;
  static const QKeySequence kHorizontalKey;
  static const QKeySequence kQuartilesKey;

  // The three items, with their shortcuts shown; column is the series column
  // under the mouse (-1 for none), for 「四分位数の求め方…」.
  void add_to_menu(QMenu* menu, int column);

  void open_statistics();
  void open_horizontal();
  void open_quartiles(int column);

  // After every change of the main window's model.
  void follow();

  // Null until first opened.
  StatisticsWindow* statistics() const { return statistics_; }
  HorizontalWindow* horizontal() const { return horizontal_; }
  QuartileWindow* quartiles() const { return quartiles_; }

 private:
  // Makes the window when it is first asked for, then shows it in front.
  template <typename Window>
  void open(Window*& window);
  void show_current_data();
  std::vector<ViewWindow*> made() const;
  // The main window's data summarised, or null before a load.
  const ViewData* current_data();
  int column_under_cursor() const;

  MainWindow& main_;
  StatisticsWindow* statistics_ = nullptr;
  HorizontalWindow* horizontal_ = nullptr;
  QuartileWindow* quartiles_ = nullptr;
  std::unique_ptr<ViewData> data_;  // what the views show
  bool stale_ = true;                    // the model changed since data_ was made
};

}  // namespace hakohige

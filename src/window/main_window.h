#pragma once

#include <QWidget>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/picture_view.h"
#include "form/figure_menu.h"
#include "form/form.h"
#include "form/form_layout.h"
#include "window/menu_builder.h"
#include "window/form_scale.h"

class QLabel;
class QMenu;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QTimer;

namespace hakohige {

class ByteSource;
class DataSources;
class FigureActions;
class FocusMark;
class SurfaceWidget;
class ViewWindows;
class WorkbookLoad;

// Form1: the one window. It owns the form model (and with it the analysis
// state), lays the controls out in twips as the form does, runs one short
// handler per button and mirrors the model onto the widgets afterwards.
// ① reads on a worker thread; meanwhile the window shows that it is busy
// and takes no input but the busy dialog's 「中止」.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // sample_viewer opens the workbook on its sample sheet; it returns the
  // message to show, or an empty text when it needs none. The hint is
  // about how a data sheet is laid out: it shows the workbook the window
  // started with, whichever file is opened later.
  using SampleViewer = std::function<QString(const std::filesystem::path& workbook)>;

  explicit MainWindow(std::filesystem::path workbook, SampleViewer sample_viewer = {}, QWidget* parent = nullptr);

  ~MainWindow() override;

  // What the window asks of the desktop, replaceable (tests): a message box,
  // and the opening of the workbook for ①, which runs on the worker thread.
  std::function<void(const QString& title, const QString& text)> show_message;
  // A message with a button for what can be done about it besides 「OK」
  // (none when action is empty); returns whether that button was pressed.
  std::function<bool(const QString& title, const QString& text, const QString& action)> show_notice;
  std::function<std::unique_ptr<ByteSource>(const std::filesystem::path& workbook)> open_workbook;

  Form1& form() { return form_; }
  // The workbook ① reads.
  const std::filesystem::path& workbook() const;
  // Where the data comes from: 開く…, dropped and recent files, 貼り付け
  // and the sheet list.
  DataSources& sources() const { return *sources_; }
  // 画像として保存…, コピー and 印刷… of figures, for the surfaces and the
  // view windows alike.
  FigureActions& figure_actions() const { return *figure_actions_; }

  // The controls, by their names in the form (for tests and tooltips).
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command6 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QRadioButton*, 6> Option1{};
  SurfaceWidget* Picture2 = nullptr;
  SurfaceWidget* Picture3 = nullptr;

  // The widget built for a control of the form's layout table.
  QWidget* control(const ControlLayout& layout) const;

  // Whether ① is reading; the window takes no input meanwhile.
  bool loading() const { return load_ != nullptr; }

  // The menu a right click or the menu key opens over a surface (the
  // caller owns it); column is the series column under the mouse, -1 for
  // none.
  QMenu* surface_menu(SurfaceWidget* surface, int column = -1);

  // The teaching views' windows.
  ViewWindows& views() const { return *views_; }
  // The submenu 「表示する桁」 of the statistics list, the views and the
  // tooltips, one choice checked; a choice redraws the views on show.
  void add_digits_menu(QMenu* menu);
  // Items of a menu model that the main window runs (a view window's
  // 「表示する桁」), added to the menu.
  void add_menu(QMenu* menu, const std::vector<MenuItem>& items);

  // The size of the client area when the window is not maximised: the
  // form's, or as much of it as the screen's available area holds.
  QSize restored_client_size() const;

  // The zoom the form is shown at; it follows the window's size.
  const FormScale& scale() const { return scale_; }

  // F11 and 「全画面表示」: full screen for projection, and back (Esc too).
  void toggle_full_screen();

  // The control the focus mark is round, if it shows.
  QWidget* focus_marked() const;

  // Runs a user's action; whatever it throws ends in one message titled
  // title, never in the event loop.
  void guarded(const QString& title, const std::function<void()>& action);

  // The window is busy until `load` ends; then a failure shows in one
  // message titled `title`, and `done` takes what it read.
  void start_busy(WorkbookLoad* load, const QString& title, const QString& busy_text,
                  std::function<void(WorkbookLoad& load)> done);

  // What the data sources tell the window: the form holds data read anew
  // (its notes are shown after it); the form reads another sheet; ① reads
  // another workbook.
  void data_read();
  void sheet_chosen();
  void workbook_chosen();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build_controls();
  QWidget* build_control(const ControlLayout& layout);
  void set_tab_order();
  void connect_handlers();

  void Command2_Click();
  void Command2_Done(WorkbookLoad& load);
  void show_notes(const ImportReport& report);
  // 欠測を除いて読む switched, or 文字と空白を除いて読み直す: the data on show
  // read again with the form's import options.
  void set_skip_missing(bool on);
  void reread();
  void Reread_Done(WorkbookLoad& load);
  void Command3_Click();
  void Command4_Click();
  void Command6_Click();
  void Option1_Click(int index);

  void add_file_actions(QMenu* menu);
  void show_workbook();
  void sync_sheet_choice();
  void sync_from_model();
  void apply_scale(const FormScale& scale);
  void place_title();
  bool press_focused_button(QObject* watched, QEvent* event);
  void show_busy_dialog();
  void end_busy();
  void abandon_load();
  void show_failure(const QString& title, const std::exception_ptr& failure);

  void show_surface_menu(SurfaceWidget* surface, const QPoint& global_position);
  // The menus from the form's model (surface_menu.cpp).
  MenuState menu_state() const;
  MenuActions menu_actions(SurfaceWidget* surface, int column);
  void run_menu_item(const MenuItem& item, bool checked, SurfaceWidget* surface, int column);
  void save_picture(SurfaceWidget* surface);
  void copy_picture(SurfaceWidget* surface);
  void print_pictures();
  void show_column_tooltip(SurfaceWidget* surface, const QPoint& local, const QPoint& global);

  Form1 form_;
  SampleViewer sample_viewer_;
  std::filesystem::path sample_workbook_;  // the one the window started with
  QButtonGroup* option_group_ = nullptr;
  std::array<QWidget*, kFormControls.size()> controls_{};  // in the order of the layout table
  WorkbookLoad* load_ = nullptr;                 // the load under way, or the opening of a workbook
  QString busy_text_;                            // what the busy dialog says of it
  QTimer* busy_delay_ = nullptr;                 // until the busy dialog shows
  QProgressDialog* busy_dialog_ = nullptr;
  DataSources* sources_ = nullptr;
  std::unique_ptr<FigureActions> figure_actions_;
  ViewWindows* views_ = nullptr;
  FormScale scale_;
  FocusMark* focus_mark_ = nullptr;
  Qt::WindowStates before_full_screen_ = Qt::WindowNoState;
};

}  // namespace hakohige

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
#include "window/recent_files.h"
#include "window/form_scale.h"

class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QTimer;

namespace hakohige {

class ByteSource;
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

  // What the window asks of the desktop, replaceable (tests): a message box;
  // the file dialog of 画像として保存…, which returns the path chosen (empty
  // when cancelled) and sets the filter chosen; the print dialog, which
  // sets the printer up and returns whether to print; and the opening of
  // the workbook for ①, which runs on the worker thread.
  std::function<void(const QString& title, const QString& text)> show_message;
  // A message with a button for what can be done about it besides 「OK」
  // (none when action is empty); returns whether that button was pressed.
  std::function<bool(const QString& title, const QString& text, const QString& action)> show_notice;
  std::function<QString(const QString& suggested, const QString& filters, QString* selected_filter)> ask_save_path;
  std::function<bool(QPrinter& printer)> ask_print_setup;
  std::function<std::unique_ptr<ByteSource>(const std::filesystem::path& workbook)> open_workbook;
  // The file dialog of 開く…: the path chosen, empty when cancelled.
  std::function<QString(const QString& folder, const QString& filters)> ask_open_path;
  // The page's address that このデータを共有 makes links for (--page-url or
  // the setting), and where one typed into its dialog is kept.
  QString page_url;
  std::function<void(const QString& page_url)> remember_page_url;
  // The workbooks offered again under 最近使ったファイル.
  RecentFiles recent_files{RecentFiles::default_state_file()};

  Form1& form() { return form_; }
  const std::filesystem::path& workbook() const { return workbook_; }
  // 開く…, a dropped file or one of 最近使ったファイル: lists the sheets of
  // `workbook` on the worker and, if it can be read, makes it the workbook
  // of the rest of the run; otherwise one message, and nothing changes.
  void choose_workbook(const std::filesystem::path& workbook);
  // A shared link's data opened as a paste is (share.cpp); a broken link
  // is one message, and nothing changes.
  void open_link(const std::string& link);
  // このデータを共有: the dialog of the link and its QR code.
  void share_data();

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
  // Every worksheet of the workbook, beside the option buttons, at
  // kCombo1Place.
  QComboBox* Combo1 = nullptr;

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

  // 画像として保存…, コピー and 印刷… of figures, with the desktop's dialogs
  // above; the surfaces' menu and the view windows use them alike.
  void save_figure(const std::vector<PictureView>& views, const QString& file_name);
  // The copy carries text too when it is given (the table, tab-separated).
  void copy_figure(const std::vector<PictureView>& views, const QString& text = {});
  void print_figure(const std::vector<PictureView>& views);

  // Runs a user's action; whatever it throws ends in one message titled
  // title, never in the event loop.
  void guarded(const QString& title, const std::function<void()>& action);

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

  // Opening workbooks (open_files.cpp).
  void add_shortcuts();
  void add_file_actions(QMenu* menu);
  void show_workbook();
  void open_dialog();
  void Open_Done(WorkbookLoad& load);
  // Pasting a block of cells (paste.cpp).
  void paste_data();
  // The sheet list (sheet_chooser.cpp).
  void build_sheet_chooser();
  void place_sheet_chooser();
  void list_sheets_quietly();
  void show_sheets(const std::vector<std::string>& sheets);
  void Combo1_Click(int index);
  void sync_sheet_choice();

  void start_busy(WorkbookLoad* load, const QString& title, const QString& busy_text,
                  void (MainWindow::*done)(WorkbookLoad& load));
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
  void fill_recent_files(QMenu* menu);
  void save_picture(SurfaceWidget* surface);
  void copy_picture(SurfaceWidget* surface);
  void print_pictures_now();
  void show_column_tooltip(SurfaceWidget* surface, const QPoint& local, const QPoint& global);

  Form1 form_;
  std::filesystem::path workbook_;
  SampleViewer sample_viewer_;
  std::filesystem::path sample_workbook_;  // the one the window started with
  QButtonGroup* option_group_ = nullptr;
  std::array<QWidget*, kFormControls.size()> controls_{};  // in the order of the layout table
  WorkbookLoad* load_ = nullptr;                 // the load under way, or the opening of a workbook
  QString busy_text_;                            // what the busy dialog says of it
  WorkbookLoad* sheet_listing_ = nullptr;        // the list of the first workbook's sheets, read at start
  QTimer* busy_delay_ = nullptr;                 // until the busy dialog shows
  QProgressDialog* busy_dialog_ = nullptr;
  ViewWindows* views_ = nullptr;
  FormScale scale_;
  FocusMark* focus_mark_ = nullptr;
  Qt::WindowStates before_full_screen_ = Qt::WindowNoState;
};

}  // namespace hakohige

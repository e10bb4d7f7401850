#pragma once

#include <QWidget>
#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

#include "form/form.h"
#include "form/form_layout.h"
#include "window/form_scale.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QButtonGroup;

namespace hakohige {

class BusyLoad;
class ByteSource;
class DataSources;
class FigureActions;
class FocusMark;
class PresentationScreen;
class SurfaceWidget;
class ViewWindows;
class WindowMenus;
class WorkbookLoad;

// Form1: the one window. It owns the form model (and with it the analysis
// state), lays the controls out in twips as the form does, runs one short
// handler per button and mirrors the model onto the widgets afterwards.
// ① reads on a worker thread; meanwhile the window shows that it is busy
// and takes no input but the busy dialog's 「中止」. Where the data comes
// from, what is done with a figure and the menus are classes of their own.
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
  // The page's address that このデータを共有 makes links for (--page-url or
  // the setting), and where one typed into its dialog is kept.
  QString page_url;
  std::function<void(const QString& page_url)> remember_page_url;

  Form1& form() { return form_; }
  // The workbook ① reads.
  const std::filesystem::path& workbook() const;
  // Where the data comes from: 開く…, dropped and recent files, 貼り付け
  // and the sheet list.
  DataSources& sources() const { return *sources_; }
  // 画像として保存…, コピー and 印刷… of figures, for the surfaces and the
  // view windows alike.
  FigureActions& figure_actions() const { return *figure_actions_; }
  // The surfaces' menus and what their items do.
  WindowMenus& menus() const { return *menus_; }
  // The teaching views' windows.
  ViewWindows& views() const { return *views_; }
  // The read under way, if any.
  BusyLoad& busy() const { return *busy_; }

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
  bool loading() const;

  // The size of the client area when the window is not maximised: the
  // form's, or as much of it as the screen's available area holds.
  QSize restored_client_size() const;

  // The zoom the form is shown at; it follows the window's size.
  const FormScale& scale() const { return scale_; }

  // F11 and 「全画面表示」: full screen for projection, and back (Esc too).
  void toggle_full_screen();
  // F5 and 「発表用の表示」: the presentation over the whole screen, and
  // back to the form as it was (Esc too).
  void toggle_presentation();
  bool presenting() const;
  PresentationScreen* presentation() const { return presentation_; }

  // The control the focus mark is round, if it shows.
  QWidget* focus_marked() const;

  // Runs a user's action; whatever it throws ends in one message titled
  // title, never in the event loop.
  void guarded(const QString& title, const std::function<void()>& action);

  // What the data sources tell the window: the form holds data read anew
  // (its notes are shown after it); the form reads another sheet; ① reads
  // another workbook.
  void data_read();
  void sheet_chosen();
  void workbook_chosen();

  // 欠測を除いて読む switched, or 文字と空白を除いて読み直す: the data on show
  // read again with the form's import options.
  void set_skip_missing(bool on);
  // A switch of the box plot changed.
  void plot_switched();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build_controls();
  void set_tab_order();
  void connect_handlers();

  void Command2_Click();
  void Command2_Done(WorkbookLoad& load);
  void show_notes(const ImportReport& report);
  void reread();
  void reread_done(WorkbookLoad& load);
  void Command3_Click();
  void Command4_Click();
  void Command6_Click();
  void Option1_Click(int index);

  void show_workbook();
  void sync_sheet_choice();
  void sync_from_model();
  void apply_scale(const FormScale& scale);
  void place_title();
  bool press_focused_button(QObject* watched, QEvent* event);
  void show_failure(const QString& title, const std::exception_ptr& failure);
  void show_column_tooltip(SurfaceWidget* surface, const QPoint& local, const QPoint& global);

  Form1 form_;
  SampleViewer sample_viewer_;
  std::filesystem::path sample_workbook_;  // the one the window started with
  QButtonGroup* option_group_ = nullptr;
  std::array<QWidget*, kFormControls.size()> controls_{};  // in the order of the layout table
  BusyLoad* busy_ = nullptr;
  DataSources* sources_ = nullptr;
  std::unique_ptr<FigureActions> figure_actions_;
  std::unique_ptr<WindowMenus> menus_;
  ViewWindows* views_ = nullptr;
  FormScale scale_;
  FocusMark* focus_mark_ = nullptr;
  Qt::WindowStates before_full_screen_ = Qt::WindowNoState;
  PresentationScreen* presentation_ = nullptr;
  Qt::WindowStates before_presentation_ = Qt::WindowNoState;
};

}  // namespace hakohige

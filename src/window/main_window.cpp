#include "window/main_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <utility>

#include "render/fonts.h"
#include "window/failure_message.h"
#include "window/focus_mark.h"
#include "window/form_style.h"
#include "window/presentation_screen.h"
#include "window/surface_widget.h"
#include "window/view_windows.h"
#include "window/workbook_load.h"
#include "workbook/package/byte_source.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// A load that ends sooner shows only the wait cursor, so that an ordinary
// load does not flash a dialog.
constexpr int kBusyDialogDelayMs = 300;

QColor to_qcolor(Colour c) { return QColor(c.red, c.green, c.blue); }

QString from_utf8(const std::string& text) { return QString::fromStdString(text); }

void set_colours(QWidget* widget, Colour back, Colour text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, to_qcolor(back));
  palette.setColor(QPalette::WindowText, to_qcolor(text));
  widget->setPalette(palette);
}

// What a user does with mouse, keyboard or touch; the window drops it while
// a load is under way.
bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

const QString kLoadTitle = QStringLiteral("データの読み込み");

}  // namespace

MainWindow::MainWindow(std::filesystem::path workbook, SampleViewer sample_viewer, QWidget* parent)
    : QWidget(parent), workbook_(std::move(workbook)), sample_viewer_(std::move(sample_viewer)), sample_workbook_(workbook_) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(kFormCaption.data(), static_cast<qsizetype>(kFormCaption.size())));
  QPalette green = palette();
  green.setColor(QPalette::Window, to_qcolor(kFormGreen));
  setPalette(green);
  setAutoFillBackground(true);
  setMinimumSize(FormScale::client_size(FormScale::kMinimumFactor));
  resize(restored_client_size());
  show_message = [this](const QString& title, const QString& text) { QMessageBox::warning(this, title, text); };
  show_notice = [this](const QString& title, const QString& text, const QString& action) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    QPushButton* act = action.isEmpty() ? nullptr : box.addButton(action, QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return act != nullptr && box.clickedButton() == act;
  };
  ask_save_path = [this](const QString& suggested, const QString& filters, QString* selected_filter) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("画像として保存"), suggested, filters, selected_filter);
  };
  ask_open_path = [this](const QString& folder, const QString& filters) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("ブックを開く"), folder, filters);
  };
  ask_print_setup = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("図の印刷"));
    return dialog.exec() == QDialog::Accepted;
  };
  open_workbook = [](const std::filesystem::path& path) -> std::unique_ptr<ByteSource> {
    return FileSource::open(path);
  };
  busy_delay_ = new QTimer(this);
  busy_delay_->setSingleShot(true);
  busy_delay_->setInterval(kBusyDialogDelayMs);
  connect(busy_delay_, &QTimer::timeout, this, &MainWindow::show_busy_dialog);

  form_.Form_Load();
  views_ = new ViewWindows(*this);
  build_controls();
  focus_mark_ = new FocusMark(this);
  set_tab_order();
  connect_handlers();
  build_sheet_chooser();
  add_shortcuts();
  setAcceptDrops(true);
  sync_from_model();
  Command2->setFocus();
  list_sheets_quietly();
}

QWidget* MainWindow::control(const ControlLayout& layout) const {
  return controls_[static_cast<std::size_t>(&layout - kFormControls.data())];
}

// One widget of the layout table at its place, with its caption and font.
QWidget* MainWindow::build_control(const ControlLayout& layout) {
  const QString name = QString::fromUtf8(layout.Name);
  const QString caption = QString::fromUtf8(layout.Caption);
  const QFont font = figure_font(scale_.points(control_font_points(layout)));
  QWidget* widget = nullptr;
  switch (layout.Kind) {
    case ControlKind::PushButton:
      widget = new QPushButton(caption, this);
      break;
    case ControlKind::Label: {
      auto* label = new QLabel(caption, this);
      label->setAlignment(Qt::AlignCenter);
      label->setAutoFillBackground(true);
      widget = label;
      break;
    }
    case ControlKind::OptionButton: {
      auto* option = new QRadioButton(caption, this);
      // Option buttons keep their own button-face background on the green form.
      option->setAutoFillBackground(true);
      // Their indicators grow with the form's zoom.
      option->setStyle(FormStyle::instance());
      QPalette face = option->palette();
      face.setColor(QPalette::Window, face.color(QPalette::Button));
      option->setPalette(face);
      widget = option;
      break;
    }
    case ControlKind::Surface: {
      const bool table = name == u"Picture2";
      auto* surface = table ? new SurfaceWidget(form_.Picture2, layout.Place, this)
                            : new SurfaceWidget(form_.Picture3, layout.Place, this);
      // Focusable for the menu key; the tooltip comes from the window.
      surface->setFocusPolicy(Qt::TabFocus);
      surface->setObjectName(name);
      return surface;  // the widget places itself
    }
  }
  widget->setObjectName(name);
  widget->setFont(font);
  widget->setGeometry(scale_.rect(layout.Place));
  return widget;
}

void MainWindow::build_controls() {
  for (std::size_t i = 0; i < kFormControls.size(); ++i) {
    controls_[i] = build_control(kFormControls[i]);
    // The window sees every control's events first: the surfaces' tooltips,
    // and the input it drops while loading.
    controls_[i]->installEventFilter(this);
  }
  Command1 = findChild<QPushButton*>("Command1");
  Command2 = findChild<QPushButton*>("Command2");
  Command3 = findChild<QPushButton*>("Command3");
  Command4 = findChild<QPushButton*>("Command4");
  Command6 = findChild<QPushButton*>("Command6");
  Label1 = findChild<QLabel*>("Label1");
  Label2 = findChild<QLabel*>("Label2");
  Picture2 = findChild<SurfaceWidget*>("Picture2");
  Picture3 = findChild<SurfaceWidget*>("Picture3");
  option_group_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(Option1.size()); ++i) {
    Option1[static_cast<std::size_t>(i)] = findChild<QRadioButton*>(QString("Option1(%1)").arg(i));
    option_group_->addButton(Option1[static_cast<std::size_t>(i)], i);
  }

  show_workbook();
  set_colours(Label2, kBannerBack, kBannerText);
  Option1[0]->setChecked(true);
}

// The tab sequence is the order of the layout table.
void MainWindow::set_tab_order() {
  for (std::size_t i = 0; i + 1 < controls_.size(); ++i) setTabOrder(controls_[i], controls_[i + 1]);
}

void MainWindow::connect_handlers() {
  connect(Command1, &QPushButton::clicked, this, &QWidget::close);
  connect(Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &MainWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &MainWindow::Command4_Click);
  connect(Command6, &QPushButton::clicked, this, &MainWindow::Command6_Click);
  // idClicked also fires for the option that is already chosen: that too
  // takes the window back to its first state.
  connect(option_group_, &QButtonGroup::idClicked, this, &MainWindow::Option1_Click);
  for (SurfaceWidget* surface : {Picture2, Picture3}) {
    connect(surface, &SurfaceWidget::context_menu_requested, this,
            [this, surface](const QPoint& at) { show_surface_menu(surface, at); });
  }
}

// ① starts the read on the worker; Command2_Done takes its result.
void MainWindow::Command2_Click() {
  if (load_) return;
  guarded(kLoadTitle, [this] {
    const QString text = QStringLiteral("「%1」のシート「%2」を読み込んでいます…")
                             .arg(QString::fromStdString(workbook_.filename().string()), from_utf8(form_.SheetName));
    start_busy(new WorkbookLoad(form_.SheetName, workbook_, open_workbook, this, WorkbookLoad::Task::ImportSheet,
                                form_.import_options),
               kLoadTitle, text, &MainWindow::Command2_Done);
  });
}

// The window is busy until `load` ends; then a failure shows in one
// message titled `title`, and `done` takes what it read.
void MainWindow::start_busy(WorkbookLoad* load, const QString& title, const QString& busy_text,
                            void (MainWindow::*done)(WorkbookLoad& load)) {
  connect(load, &WorkbookLoad::finished, this, [this, load, title, done] {
    // An abandoned load ends here too; only the current one counts.
    load->deleteLater();
    if (load != load_) return;
    load_ = nullptr;
    end_busy();
    if (load->failure) {
      show_failure(title, load->failure);
      return;
    }
    guarded(title, [this, load, done] { (this->*done)(*load); });
  });
  load_ = load;
  busy_text_ = busy_text;
  setCursor(Qt::WaitCursor);
  busy_delay_->start();
}

void MainWindow::Command2_Done(WorkbookLoad& load) {
  form_.Command2_Loaded(std::move(load.imported));
  sync_from_model();
  show_notes(form_.LoadReport);
}

// What the load read otherwise than it looks, in one message after the
// window shows the data; nothing for a sheet of plain numbers. Where
// absences were read as 0 or cut a series short, the message offers to
// read the data again leaving them out.
void MainWindow::show_notes(const ImportReport& report) {
  if (report.notes.empty()) return;
  const bool offer = !form_.import_options.skip_missing && skipping_missing_changes(report.notes);
  const QString action =
      offer ? QString::fromUtf8(kRereadSkippingMissingCaption.data(), static_cast<qsizetype>(kRereadSkippingMissingCaption.size()))
            : QString();
  if (show_notice(kLoadTitle, from_utf8(load_notes_message(report.notes)), action) && offer) set_skip_missing(true);
}

void MainWindow::set_skip_missing(bool on) {
  if (load_ || form_.import_options.skip_missing == on) return;
  form_.import_options.skip_missing = on;
  // Data on show is read again at once; otherwise the setting waits for
  // the next ① or paste.
  if (form_.window_state() != WindowState::Fresh) reread();
}

void MainWindow::reread() {
  guarded(kLoadTitle, [this] {
    if (form_.shows_paste()) {
      form_.Reread_Paste();
      sync_from_model();
      show_notes(form_.LoadReport);
      return;
    }
    const QString text = QStringLiteral("「%1」のシート「%2」を読み直しています…")
                             .arg(QString::fromStdString(workbook_.filename().string()), from_utf8(form_.SheetName));
    start_busy(new WorkbookLoad(form_.SheetName, workbook_, open_workbook, this, WorkbookLoad::Task::ImportSheet,
                                form_.import_options),
               kLoadTitle, text, &MainWindow::Reread_Done);
  });
}

void MainWindow::Reread_Done(WorkbookLoad& load) {
  form_.Reread_Loaded(std::move(load.imported));
  sync_from_model();
  show_notes(form_.LoadReport);
}

void MainWindow::Command3_Click() {
  guarded(QStringLiteral("四分位数等を表示"), [this] {
    form_.Command3_Click();
    sync_from_model();
  });
}

void MainWindow::Command4_Click() {
  guarded(QStringLiteral("箱ひげ図を表示"), [this] {
    form_.Command4_Click();
    sync_from_model();
  });
}

void MainWindow::Command6_Click() {
  if (!sample_viewer_) return;
  const QString title = QStringLiteral("データ作成のヒント");
  guarded(title, [this, &title] {
    const QString message = sample_viewer_(sample_workbook_);
    if (!message.isEmpty()) show_message(title, message);
  });
}

void MainWindow::Option1_Click(int index) {
  form_.Option1_Click(index);
  sync_sheet_choice();
  sync_from_model();
}

void MainWindow::sync_from_model() {
  QPalette label = Label1->palette();
  label.setColor(QPalette::Window, to_qcolor(form_.Label1.BackColor));
  Label1->setPalette(label);
  place_title();

  Command3->setEnabled(form_.Command3Enabled);
  Command4->setEnabled(form_.Command4Enabled);
  Picture2->update_from_model();
  Picture3->update_from_model();
  if (presentation_) presentation_->follow();
  views_->follow();
}

// The wait cursor shows from the start of a load; the dialog with its
// indeterminate bar and 「中止」 once the load has taken a moment.
void MainWindow::show_busy_dialog() {
  if (!load_ || busy_dialog_) return;
  busy_dialog_ = new QProgressDialog(busy_text_, QStringLiteral("中止"), 0, 0, this);
  busy_dialog_->setWindowTitle(kLoadTitle);
  busy_dialog_->setWindowModality(Qt::NonModal);
  busy_dialog_->setAutoReset(false);
  busy_dialog_->setAutoClose(false);
  connect(busy_dialog_, &QProgressDialog::canceled, this, &MainWindow::abandon_load);
  busy_dialog_->show();
}

void MainWindow::end_busy() {
  busy_delay_->stop();
  unsetCursor();
  if (!busy_dialog_) return;
  busy_dialog_->hide();
  std::exchange(busy_dialog_, nullptr)->deleteLater();  // it may be the one calling
}

// 「中止」: the window is as it was before ①, at once; the worker stops at
// its next read and what it read is dropped.
void MainWindow::abandon_load() {
  if (!load_) return;
  std::exchange(load_, nullptr)->cancel();
  end_busy();
}

void MainWindow::guarded(const QString& title, const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    show_failure(title, std::current_exception());
  }
}

void MainWindow::show_failure(const QString& title, const std::exception_ptr& failure) {
  try {
    show_message(title, failure_message(failure));
  } catch (...) {
    // Nothing is left to tell it with; the window stays as it was.
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (load_ && is_user_input(event->type())) return true;
  if (press_focused_button(watched, event)) return true;
  if (event->type() == QEvent::ToolTip && (watched == Picture2 || watched == Picture3)) {
    auto* help = static_cast<QHelpEvent*>(event);
    show_column_tooltip(static_cast<SurfaceWidget*>(watched), help->pos(), help->globalPos());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace hakohige

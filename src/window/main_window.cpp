#include "window/main_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "canvas/text_fit.h"
#include "form/column_tooltip.h"
#include "render/fonts.h"
#include "render/text_measure.h"
#include "window/busy_load.h"
#include "window/data_sources.h"
#include "window/failure_message.h"
#include "window/figure_actions.h"
#include "window/focus_mark.h"
#include "window/form_controls.h"
#include "window/surface_widget.h"
#include "window/view_windows.h"
#include "window/window_menus.h"
#include "window/workbook_load.h"
#include "workbook/package/byte_source.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// What a window manager's frame and a panel may take of the available
// area round a restored window.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 48;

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
    : QWidget(parent), sample_viewer_(std::move(sample_viewer)), sample_workbook_(workbook) {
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
  open_workbook = [](const std::filesystem::path& path) -> std::unique_ptr<ByteSource> {
    return FileSource::open(path);
  };
  busy_ = new BusyLoad(*this);

  form_.Form_Load();
  figure_actions_ = std::make_unique<FigureActions>(*this);
  menus_ = std::make_unique<WindowMenus>(*this);
  views_ = new ViewWindows(*this);
  build_controls();
  focus_mark_ = new FocusMark(this);
  set_tab_order();
  connect_handlers();
  sources_ = new DataSources(*this, std::move(workbook));
  // Last in the tab sequence, after the option buttons.
  setTabOrder(Option1.back(), sources_->sheet_list());
  show_workbook();
  setAcceptDrops(true);
  sync_from_model();
  Command2->setFocus();
}

MainWindow::~MainWindow() = default;

const std::filesystem::path& MainWindow::workbook() const { return sources_->workbook(); }

bool MainWindow::loading() const { return busy_->running(); }

QWidget* MainWindow::control(const ControlLayout& layout) const {
  return controls_[static_cast<std::size_t>(&layout - kFormControls.data())];
}

void MainWindow::build_controls() {
  for (std::size_t i = 0; i < kFormControls.size(); ++i) {
    controls_[i] = build_form_control(kFormControls[i], form_, scale_, this);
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
            [this, surface](const QPoint& at) { menus_->show_surface_menu(surface, at); });
  }
}

// ① starts the read on the worker; Command2_Done takes its result.
void MainWindow::Command2_Click() {
  if (loading()) return;
  guarded(kLoadTitle, [this] {
    const QString text = QStringLiteral("「%1」のシート「%2」を読み込んでいます…")
                             .arg(QString::fromStdString(workbook().filename().string()), from_utf8(form_.SheetName));
    busy_->start(new WorkbookLoad(form_.SheetName, workbook(), open_workbook, this, WorkbookLoad::Task::ImportSheet,
                                  form_.import_options),
                 kLoadTitle, text, [this](WorkbookLoad& load) { Command2_Done(load); });
  });
}

void MainWindow::Command2_Done(WorkbookLoad& load) {
  form_.Command2_Loaded(std::move(load.imported));
  data_read();
}

void MainWindow::data_read() {
  sync_from_model();
  show_notes(form_.load_report);
}

void MainWindow::sheet_chosen() {
  sync_sheet_choice();
  sync_from_model();
}

void MainWindow::workbook_chosen() { show_workbook(); }

void MainWindow::show_workbook() {
  Command2->setToolTip(QString::fromUtf8("読み込むブック: ") +
                       QFile::decodeName(QByteArray::fromStdString(workbook().string())));
}

// Both choosers show SheetName: the list its entry, the option buttons
// theirs (none for a name of none of them).
void MainWindow::sync_sheet_choice() {
  sources_->show_chosen_sheet();
  if (form_.Option1Value >= 0) {
    Option1[static_cast<std::size_t>(form_.Option1Value)]->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; let go of it for a moment.
  option_group_->setExclusive(false);
  for (QRadioButton* option : Option1) option->setChecked(false);
  option_group_->setExclusive(true);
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
  if (loading() || form_.import_options.skip_missing == on) return;
  form_.import_options.skip_missing = on;
  // Data on show is read again at once; otherwise the setting waits for
  // the next ① or paste.
  if (form_.window_state() != WindowState::Fresh) reread();
}

void MainWindow::reread() {
  guarded(kLoadTitle, [this] {
    if (form_.shows_paste()) {
      form_.reread_paste();
      data_read();
      return;
    }
    const QString text = QStringLiteral("「%1」のシート「%2」を読み直しています…")
                             .arg(QString::fromStdString(workbook().filename().string()), from_utf8(form_.SheetName));
    busy_->start(new WorkbookLoad(form_.SheetName, workbook(), open_workbook, this, WorkbookLoad::Task::ImportSheet,
                                  form_.import_options),
                 kLoadTitle, text, [this](WorkbookLoad& load) { reread_done(load); });
  });
}

void MainWindow::reread_done(WorkbookLoad& load) {
  form_.reread_loaded(std::move(load.imported));
  data_read();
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

// A figure on show is drawn again with the same summary; otherwise the
// setting waits for the next ③.
void MainWindow::plot_switched() {
  if (form_.window_state() == WindowState::Plotted) Command4_Click();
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
  views_->follow();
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

QSize MainWindow::restored_client_size() const {
  const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
  const QSize form = FormScale::client_size(1);
  if (!shown_on) return form;
  const QSize room = shown_on->availableGeometry().size() - QSize(kDecorationWidth, kDecorationHeight);
  const double factor = std::min({1.0, static_cast<double>(room.width()) / form.width(),
                                  static_cast<double>(room.height()) / form.height()});
  return FormScale::client_size(std::max(FormScale::kMinimumFactor, factor));
}

// The size the window has now, not the event's: a resize posted before the
// window was shown can arrive after the window manager's maximising.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  apply_scale(FormScale::fit(size()));
}

// Every control at its place and font size at the new zoom; the surfaces
// draw their elements anew at it.
void MainWindow::apply_scale(const FormScale& scale) {
  if (scale == scale_) return;
  scale_ = scale;
  for (std::size_t i = 0; i < kFormControls.size(); ++i) zoom_form_control(controls_[i], kFormControls[i], scale);
  place_title();
  if (sources_) sources_->place(scale);
  if (focus_mark_) focus_mark_->set_zoom(scale.factor());
}

// Label1 sizes itself to the data title, from its left edge; a title too
// long for the space up to 終了 is drawn smaller, then cut, and shown whole
// in its tooltip.
void MainWindow::place_title() {
  const ControlLayout& label = form_control("Label1");
  const std::string& caption = form_.Label1.Caption;
  const FittedText fitted = fit_text(FigureTextMeasure(), caption, label.FontSize, label1_room());
  Label1->setFont(figure_font(scale_.points(fitted.FontSize)));
  Label1->setText(QString::fromStdString(fitted.Text));
  Label1->setToolTip(fitted.Cut ? QString::fromStdString(caption) : QString());
  Label1->adjustSize();
  Label1->move(scale_.point(label.Place.Left, label.Place.Top));
}

// F11 and 「全画面表示」 for projection; Esc leaves it too.
void MainWindow::toggle_full_screen() {
  if (isFullScreen()) {
    setWindowState(before_full_screen_);
    return;
  }
  before_full_screen_ = windowState() & ~Qt::WindowFullScreen;
  setWindowState(windowState() | Qt::WindowFullScreen);
}

QWidget* MainWindow::focus_marked() const { return focus_mark_ ? focus_mark_->marked() : nullptr; }

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
    toggle_full_screen();
    return;
  }
  if (event->key() == Qt::Key_Escape && isFullScreen()) {
    toggle_full_screen();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Enter presses the focused button as Space does, and the focus mark
// follows the keyboard's focus; seen for every control before it sees the
// event itself.
bool MainWindow::press_focused_button(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && focus_mark_) {
    focus_mark_->focus_came(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->isEnabled()) return false;
  button->animateClick();
  return true;
}

// A right click on the form away from the surfaces: the data's sources
// alone, so that they can be found before any surface shows.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (loading()) return;
  QMenu menu(this);
  menus_->add_data_sources(&menu);
  menu.exec(event->globalPos());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!loading() && DataSources::carries_file(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) { sources_->drop(event); }

void MainWindow::show_column_tooltip(SurfaceWidget* surface, const QPoint& local, const QPoint& global) {
  const Surface& model = *surface->view().surface;
  const QPointF twips = surface->to_twips(QPointF(local) + QPointF(0.5, 0.5));
  const std::string column = tooltip_at_column(form_, surface->column_at(local));
  if (column.empty()) {
    QToolTip::hideText();
    return;
  }
  // A text shown cut under the mouse comes first, whole.
  std::string text = cut_text_at(FigureTextMeasure(), model, twips.x(), twips.y());
  if (!text.empty()) text += '\n';
  text += column;
  // As large as the table's own texts, at the window's zoom.
  QToolTip::setFont(figure_font(scale_.points(model.FontSize)));
  QToolTip::showText(global, QString::fromStdString(text), surface);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (loading() && is_user_input(event->type())) return true;
  if (press_focused_button(watched, event)) return true;
  if (event->type() == QEvent::ToolTip && (watched == Picture2 || watched == Picture3)) {
    auto* help = static_cast<QHelpEvent*>(event);
    show_column_tooltip(static_cast<SurfaceWidget*>(watched), help->pos(), help->globalPos());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace hakohige

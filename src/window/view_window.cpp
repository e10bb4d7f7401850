#include "window/view_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <memory>
#include <utility>

#include "render/fonts.h"
#include "window/main_window.h"

namespace hakohige {

namespace {

constexpr double kControlFontSize = 10.5;

}  // namespace

ViewWindow::ViewWindow(MainWindow& main, const QString& title, QString file_name, FigureCanvas::Fit fit)
    : QWidget(&main, Qt::Window), main_(main), file_name_(std::move(file_name)) {
  setWindowTitle(title);
  setFont(figure_font(kControlFontSize));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  controls_ = new QHBoxLayout;
  buttons_ = new QHBoxLayout;
  row->addLayout(controls_);
  row->addStretch(1);
  row->addLayout(buttons_);
  column->addLayout(row);
  note_ = new QLabel(this);
  note_->setWordWrap(true);
  note_->hide();
  column->addWidget(note_);

  canvas_ = new FigureCanvas(fit, this);
  if (fit == FigureCanvas::Fit::Width) {
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // no width lost when it appears
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setBackgroundRole(QPalette::Base);
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_, 1);
  } else {
    column->addWidget(canvas_, 1);
  }
  connect(canvas_, &FigureCanvas::context_menu_requested, this, &ViewWindow::show_menu);

  auto views = [this] { return canvas_->views(); };
  connect(add_figure_action(QStringLiteral("画像として保存…"), QKeySequence::Save), &QAction::triggered, this,
          [this, views] { main_.save_figure(views(), file_name_); });
  connect(add_figure_action(QStringLiteral("コピー"), QKeySequence::Copy), &QAction::triggered, this,
          [this, views] { main_.copy_figure(views()); });
  connect(add_figure_action(QStringLiteral("印刷…"), QKeySequence::Print), &QAction::triggered, this,
          [this, views] { main_.print_figure(views()); });
  auto* close = new QAction(this);
  close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
}

QAction* ViewWindow::add_figure_action(const QString& text, const QKeySequence& shortcut) {
  auto* action = new QAction(text, this);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  buttons_->addWidget(button);
  actions_.push_back(action);
  return action;
}

void ViewWindow::show_data(const ViewData* data) {
  data_ = data;
  redraw();
}

void ViewWindow::redraw() {
  const bool has_data = data_ != nullptr;
  for (QAction* action : actions_) action->setEnabled(has_data);
  if (!has_data) {
    set_note(QStringLiteral("①「データの読み込み」でデータを読み込むと、ここに表示されます。"));
    canvas_->set_views({});
  } else {
    set_note({});
    draw(*data_);
  }
  fit_to_width();
}

// A figure that fills the width is as wide as the viewport, at the height it
// tells for that width.
void ViewWindow::fit_to_width() {
  if (!scroll_) return;
  const int width = scroll_->viewport()->width();
  canvas_->resize(width, canvas_->heightForWidth(width));
}

bool ViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) fit_to_width();
  return QWidget::eventFilter(watched, event);
}

void ViewWindow::guarded(const std::function<void()>& action) { main_.guarded(windowTitle(), action); }

QString ViewWindow::note() const { return note_->text(); }

void ViewWindow::set_note(const QString& text) {
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
}

void ViewWindow::show_menu(const QPoint& global_position) {
  const std::unique_ptr<QMenu> menu(new QMenu(this));
  for (QAction* action : actions_) menu->addAction(action);
  add_menu_items(menu.get());
  menu->exec(global_position);
}

}  // namespace hakohige

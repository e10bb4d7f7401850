#include "window/view_windows.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScreen>

#include "stats/quartiles.h"
#include "window/main_window.h"
#include "window/surface_widget.h"

namespace hakohige {

namespace {

const QString kStatisticsItem = QStringLiteral("統計量の一覧…");
const QString kHorizontalItem = QStringLiteral("横向きの箱ひげ図…");
const QString kQuartilesItem = QStringLiteral("四分位数の求め方…");

// A window's first size: its figure at an ordinary screen's size with room
// for the controls, within most of the screen.
void size_to_figure(ViewWindow* window) {
  constexpr QSize kChrome(48, 96);
  QSize size = (window->canvas()->sizeHint() + kChrome).expandedTo(QSize(720, 480));
  if (const QScreen* screen = window->screen()) size = size.boundedTo(screen->availableSize() * 0.9);
  window->resize(size);
}

}  // namespace

const QKeySequence ViewWindows::kStatisticsKey(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
const QKeySequence ViewWindows::kHorizontalKey(Qt::CTRL | Qt::SHIFT | Qt::Key_H);
const QKeySequence ViewWindows::kQuartilesKey(Qt::CTRL | Qt::SHIFT | Qt::Key_K);

ViewWindows::ViewWindows(MainWindow& main) : QObject(&main), main_(main) {
  // The shortcuts hold anywhere in the main window; the menu shows them.
  auto add_shortcut = [this](const QKeySequence& key, auto open) {
    auto* action = new QAction(&main_);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, open);
    main_.addAction(action);
  };
  add_shortcut(kStatisticsKey, [this] { open_statistics(); });
  add_shortcut(kHorizontalKey, [this] { open_horizontal(); });
  add_shortcut(kQuartilesKey, [this] { open_quartiles(column_under_cursor()); });
}

ViewWindows::~ViewWindows() = default;

void ViewWindows::add_to_menu(QMenu* menu, int column) {
  auto add = [this, menu](const QString& text, const QKeySequence& key, auto open) {
    QAction* action = menu->addAction(text, this, open);
    // Shown in the menu; the main window's own action answers the key.
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
  };
  add(kStatisticsItem, kStatisticsKey, [this] { open_statistics(); });
  add(kHorizontalItem, kHorizontalKey, [this] { open_horizontal(); });
  add(kQuartilesItem, kQuartilesKey, [this, column] { open_quartiles(column); });
}

void ViewWindows::open_statistics() { open(statistics_); }

void ViewWindows::open_horizontal() { open(horizontal_); }

void ViewWindows::open_quartiles(int column) {
  open(quartiles_);
  if (quartiles_) main_.guarded(quartiles_->windowTitle(), [this, column] { quartiles_->choose_series(column); });
}

template <typename Window>
void ViewWindows::open(Window*& window) {
  if (main_.loading()) return;  // the main window takes no input meanwhile, nor its keys
  main_.guarded(QStringLiteral("図を開く"), [this, &window] {
    const bool made = window == nullptr;
    if (made) window = new Window(main_);
    show_current_data();
    if (made) size_to_figure(window);
    window->show();
    window->raise();
    window->activateWindow();
  });
}

void ViewWindows::follow() {
  stale_ = true;
  for (const ViewWindow* view : made()) {
    if (view->isVisible()) return show_current_data();
  }
}

// Every view made so far gets the same data, so that none keeps a pointer
// to data gone.
void ViewWindows::show_current_data() {
  const ViewData* data = current_data();
  for (ViewWindow* view : made()) view->show_data(data);
}

std::vector<ViewWindow*> ViewWindows::made() const {
  std::vector<ViewWindow*> views;
  for (ViewWindow* view : std::initializer_list<ViewWindow*>{statistics_, horizontal_, quartiles_}) {
    if (view) views.push_back(view);
  }
  return views;
}

// The views follow the loaded data, whether or not ② has run: they
// summarise a copy of the state, as ② and ③ would.
const ViewData* ViewWindows::current_data() {
  if (!stale_) return data_.get();
  stale_ = false;
  const Form1& form = main_.form();
  if (form.window_state() == WindowState::Fresh) {
    data_.reset();
    return nullptr;
  }
  auto data = std::make_unique<ViewData>();
  data->state = form.state;
  summarize_present_series(data->state);
  data->axis = ScaleValueAxis(data->state);
  data->digits = form.digits;
  data_ = std::move(data);
  return data_.get();
}

// The series column under the mouse on either surface, for the shortcut.
int ViewWindows::column_under_cursor() const {
  for (const SurfaceWidget* surface : {main_.Picture2, main_.Picture3}) {
    const QPoint local = surface->mapFromGlobal(QCursor::pos());
    if (surface->isVisible() && surface->rect().contains(local)) return surface->column_at(local);
  }
  return -1;
}

}  // namespace hakohige

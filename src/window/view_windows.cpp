#include "window/view_windows.h"

#include <QAction>
#include <QCursor>
#include <QScreen>
#include <algorithm>

#include "window/main_window.h"
#include "window/menu_builder.h"
#include "window/surface_widget.h"

namespace hakohige {

namespace {

// A window's first size: the main window's, so that a figure opened in
// front of a class is as large as the form was; within the screen.
void size_to_main(ViewWindow* window, const QWidget& main) {
  QSize size = main.size().expandedTo(QSize(720, 480));
  if (const QScreen* screen = window->screen()) size = size.boundedTo(screen->availableSize());
  window->resize(size);
}

}  // namespace

ViewWindows::ViewWindows(MainWindow& main)
    : QObject(&main), main_(main), windows_(teaching_views().size(), nullptr) {
  // The shortcuts hold anywhere in the main window; the menu shows them.
  for (const ViewDefinition* view : teaching_views()) {
    auto* action = new QAction(&main_);
    action->setShortcut(shortcut_of(std::string(view->shortcut)));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, view] { open(*view, column_under_cursor()); });
    main_.addAction(action);
  }
}

ViewWindows::~ViewWindows() = default;

void ViewWindows::open(const ViewDefinition& view, int column) {
  if (main_.loading()) return;  // the main window takes no input meanwhile, nor its keys
  const std::span<const ViewDefinition* const> views = teaching_views();
  const auto at = static_cast<std::size_t>(std::find(views.begin(), views.end(), &view) - views.begin());
  if (at >= windows_.size()) return;
  main_.guarded(QStringLiteral("図を開く"), [this, &view, at, column] {
    ViewWindow*& window = windows_[at];
    const bool made = window == nullptr;
    if (made) window = new ViewWindow(main_, make_view(view));
    show_current_data();
    if (column >= 0 && view.chooses_series()) window->choose_series(column);
    if (made) size_to_main(window, main_);
    window->show();
    window->raise();
    window->activateWindow();
  });
}

void ViewWindows::follow() {
  stale_ = true;
  for (const ViewWindow* window : windows_) {
    if (window && window->isVisible()) return show_current_data();
  }
}

// Every view made so far gets the same data.
void ViewWindows::show_current_data() {
  const std::optional<ViewData>& data = current_data();
  for (ViewWindow* window : windows_) {
    if (window) window->show_data(data);
  }
}

ViewWindow* ViewWindows::window(std::string_view id) const {
  const std::span<const ViewDefinition* const> views = teaching_views();
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (views[i]->id == id) return windows_[i];
  }
  return nullptr;
}

// The views follow the loaded data, whether or not ② has run.
const std::optional<ViewData>& ViewWindows::current_data() {
  if (stale_) {
    stale_ = false;
    data_ = main_.form().view_data();
  }
  return data_;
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

#pragma once

// The teaching views, each in a window of its own that follows the main
// window's data.

#include <QObject>
#include <optional>
#include <string_view>
#include <vector>

#include "views/teaching_view.h"
#include "window/view_window.h"

namespace hakohige {

class MainWindow;

// The view windows of the main window, one per teaching view, made when
// first opened. Each opens from the surfaces' menu (the form's model lists
// them) and by its shortcut anywhere in the main window; an open one is drawn again whenever the
// main window's model changes. With every view closed they cost nothing.
class ViewWindows : public QObject {
  Q_OBJECT

 public:
  explicit ViewWindows(MainWindow& main);
  ~ViewWindows() override;

  // Makes the view's window when it is first asked for, then shows it in
  // front, on the series of that column where it shows one.
  void open(const ViewDefinition& view, int column = -1);

  // After every change of the main window's model.
  void follow();

  // The window of the view of that id; null until first opened.
  ViewWindow* window(std::string_view id) const;

 private:
  void show_current_data();
  // The main window's data for the views, none before a load.
  const std::optional<ViewData>& current_data();
  int column_under_cursor() const;

  MainWindow& main_;
  std::vector<ViewWindow*> windows_;  // one per teaching view, in their order; null until made
  std::optional<ViewData> data_;      // what the views show
  bool stale_ = true;                 // the model changed since data_ was made
};

}  // namespace hakohige

#pragma once

#include <vector>

#include "form/figure_menu.h"
#include "views/menus.h"
#include "window/menu_builder.h"

class QMenu;
class QPoint;

namespace hakohige {

class MainWindow;
class SurfaceWidget;

// The main window's menus, built from the form's menu model, and what
// their items do there: the data's sources, save, copy and print, the
// teaching views, 「表示する桁」, the box plot's switches and full screen.
class WindowMenus {
 public:
  explicit WindowMenus(MainWindow& main);

  // The menu a right click or the menu key opens over a surface (the
  // caller owns it); column is the series column under the mouse, -1 for
  // none.
  QMenu* surface_menu(SurfaceWidget* surface, int column = -1);
  void show_surface_menu(SurfaceWidget* surface, const QPoint& global_position);
  // The data's sources alone, for a menu away from the surfaces.
  void add_data_sources(QMenu* menu);
  // Items of a menu model that the main window runs (a view window's
  // 「表示する桁」), added to the menu.
  void add_items(QMenu* menu, const std::vector<MenuItem>& items);

 private:
  MenuState state() const;
  MenuActions actions(SurfaceWidget* surface, int column);
  void run(const MenuItem& item, bool checked, SurfaceWidget* surface, int column);
  void save_picture(SurfaceWidget* surface);
  void copy_picture(SurfaceWidget* surface);
  void print_pictures();

  MainWindow& main_;
};

}  // namespace hakohige

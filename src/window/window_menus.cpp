/*
 * Turns menu models into Qt menus and carries out the item chosen. The form's state is read afresh
 * for a surface or data menu, the model built from it becomes menu items, and their shared
 * callback brings the choice back to one dispatcher. That dispatcher keeps no state of its own: it
 * changes the form or calls on the main window's helpers. The surface and column travel inside the
 * callback, so they stay those the menu was built for.
 */
#include "window/window_menus.h"

#include <QMenu>
#include <memory>
#include <string>

#include "figures/summary_table.h"
#include "form/figure_menu.h"
#include "window/data_sources.h"
#include "window/figure_actions.h"
#include "window/main_window.h"
#include "window/share_dialog.h"
#include "window/surface_widget.h"
#include "window/view_windows.h"

namespace hakohige {

namespace {

// The summary table as tab-separated text, empty before ②.
QString table_text(const Form1& form) {
  // The two checks on data and summaries must stay ahead of the next line, which dereferences
  // both.
  if (!form.Picture2.surface.Visible || !form.data || !form.summaries) return {};
  return QString::fromStdString(summary_table_text(*form.data, *form.summaries));
}

}  // namespace

WindowMenus::WindowMenus(MainWindow& main) : main_(main) {}

// The main window is the menu's parent, so a menu the caller does not delete stays until that
// window is destroyed. A surface other than Picture3, null included, gets the table's menu.
QMenu* WindowMenus::surface_menu(SurfaceWidget* surface, int column) {
  auto* menu = new QMenu(&main_);
  const Figure figure = surface == main_.Picture3 ? Figure::Plot : Figure::Table;
  add_menu_items(menu, figure_menu(Edition::Desktop, figure, state()), actions(surface, column));
  return menu;
}

void WindowMenus::show_surface_menu(SurfaceWidget* surface, const QPoint& global_position) {
  // exec() blocks until the menu closes, and only then does the unique_ptr delete it. The position
  // is global, so it is mapped into the surface before its column is looked up.
  const std::unique_ptr<QMenu> menu(surface_menu(surface, surface->column_at(surface->mapFromGlobal(global_position))));
  menu->exec(global_position);
}

// With a null surface, save and copy items would do nothing; column -1 opens a view without
// choosing a series.
void WindowMenus::add_data_sources(QMenu* menu) { add_menu_items(menu, data_menu(state()), actions(nullptr, -1)); }

void WindowMenus::add_items(QMenu* menu, const std::vector<MenuItem>& items) {
  add_menu_items(menu, items, actions(nullptr, -1));
}

MenuState WindowMenus::state() const {
  const Form1& form = main_.form();
  // Filled by position, so the order must match the members of MenuState.
  return {form.import_options.skip_missing, form.extras, form.digits, main_.isFullScreen(), main_.presenting()};
}

MenuActions WindowMenus::actions(SurfaceWidget* surface, int column) {
  return {[this, surface, column](const MenuItem& item, bool checked) { run(item, checked, surface, column); },
          [this](const MenuItem& submenu, QMenu* menu) {
            if (submenu.command == MenuCommand::RecentFiles) main_.sources().fill_recent_files(menu);
          }};
}

// What an item does (surface: the figure it was opened over, none beside
// them; column: the series column under the mouse, -1 for none).
void WindowMenus::run(const MenuItem& item, bool checked, SurfaceWidget* surface, int column) {
  switch (item.command) {
    case MenuCommand::Open: return main_.sources().open_dialog();
    case MenuCommand::Paste: return main_.sources().paste();
    case MenuCommand::SkipMissing: return main_.set_skip_missing(checked);
    case MenuCommand::SaveImage:
      if (surface) save_picture(surface);
      return;
    case MenuCommand::Copy:
      if (surface) copy_picture(surface);
      return;
    case MenuCommand::Print: return print_pictures();
    case MenuCommand::OpenView:
      if (const ViewDefinition* view = find_view(item.argument)) main_.views().open(*view, column);
      return;
    case MenuCommand::Digits:
      // std::stoi throws unless the argument starts with a number; "2" gives 2.
      main_.form().digits = {std::stoi(item.argument)};
      // Marks the views' data stale, so that open view windows are redrawn with the new digits.
      return main_.views().follow();
    case MenuCommand::PlotSwitch:
      set_plot_switch(main_.form().extras, item.argument, checked);
      return main_.plot_switched();
    case MenuCommand::FullScreen: return main_.toggle_full_screen();
    case MenuCommand::Presentation: return main_.toggle_presentation();
    case MenuCommand::Share: return show_share_dialog(main_);
    case MenuCommand::RecentFiles:
    case MenuCommand::SavePng:
    case MenuCommand::SaveSvg:
    case MenuCommand::CopyText:
    case MenuCommand::SaveCsv:
      return;  // none of the window's figure menus
  }
}

void WindowMenus::save_picture(SurfaceWidget* surface) {
  main_.figure_actions().save({surface->view()}, surface == main_.Picture3 ? QStringLiteral("箱ひげ図.png")
                                                                           : QStringLiteral("四分位数.png"));
}

void WindowMenus::copy_picture(SurfaceWidget* surface) {
  // The table's text goes along whichever surface is copied.
  main_.figure_actions().copy({surface->view()}, table_text(main_.form()));
}

// Prints both surfaces, whichever one the menu was opened over.
void WindowMenus::print_pictures() { main_.figure_actions().print({main_.Picture2->view(), main_.Picture3->view()}); }

}  // namespace hakohige

#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "views/menus.h"

class QMenu;

namespace hakohige {

// What the window does with a menu model's items: `chosen` runs for the
// item the user chooses (checked: whether a check item is checked now),
// `fill` fills a submenu that the model leaves to the window (最近使ったファイル).
struct MenuActions {
  std::function<void(const MenuItem& item, bool checked)> chosen;
  std::function<void(const MenuItem& submenu, QMenu* menu)> fill;
};

// Adds the items to the menu, in their order, with their shortcuts shown
// (the window's own actions answer the keys) and their checks.
void add_menu_items(QMenu* menu, const std::vector<MenuItem>& items, const MenuActions& actions);

// A shortcut in the model's portable form as the desktop reads it.
QKeySequence shortcut_of(const std::string& portable);

}  // namespace hakohige

#include "window/menu_builder.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

namespace hakohige {

QKeySequence shortcut_of(const std::string& portable) {
  return QKeySequence::fromString(QString::fromStdString(portable), QKeySequence::PortableText);
}

void add_menu_items(QMenu* menu, const std::vector<MenuItem>& items, const MenuActions& actions) {
  QActionGroup* radios = nullptr;
  for (const MenuItem& item : items) {
    const QString caption = QString::fromStdString(item.caption);
    switch (item.kind) {
      case MenuItem::Kind::Separator:
        menu->addSeparator();
        continue;
      case MenuItem::Kind::Submenu: {
        QMenu* submenu = menu->addMenu(caption);
        if (item.items.empty() && actions.fill) {
          actions.fill(item, submenu);
        } else {
          add_menu_items(submenu, item.items, actions);
        }
        continue;
      }
      case MenuItem::Kind::Action:
      case MenuItem::Kind::Check:
      case MenuItem::Kind::Radio:
        break;
    }
    QAction* action = menu->addAction(caption);
    if (!item.shortcut.empty()) {
      action->setShortcut(shortcut_of(item.shortcut));
      action->setShortcutContext(Qt::WidgetShortcut);
    }
    if (item.kind == MenuItem::Kind::Action) {
      QObject::connect(action, &QAction::triggered, menu, [item, run = actions.chosen] { run(item, false); });
      continue;
    }
    action->setCheckable(true);
    action->setChecked(item.checked);
    if (item.kind == MenuItem::Kind::Check) {
      QObject::connect(action, &QAction::toggled, menu, [item, run = actions.chosen](bool on) { run(item, on); });
      continue;
    }
    if (radios == nullptr) radios = new QActionGroup(menu);
    radios->addAction(action);
    QObject::connect(action, &QAction::triggered, menu, [item, run = actions.chosen] { run(item, true); });
  }
}

}  // namespace hakohige

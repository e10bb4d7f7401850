#pragma once

// The menus as every front end shows them: which items, in which order,
// which checked. The window builds its QMenus from these and the page its
// menus and the buttons of its view dialog; each only says what an item
// does there. The main window's figure menu is the form's (form/figure_menu.h).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/shown_digits.h"
#include "views/teaching_view.h"

namespace hakohige {

// Where the menus are shown: some items belong to one edition only (where
// the data comes from and full screen in the window; the page saves PNG
// and SVG as items of their own).
enum class Edition { Desktop, Page };

// What an item asks for. Its id ("png") names it to the page, whose view
// dialog's buttons are view-png and so on.
enum class MenuCommand {
  Open,         // 開く…
  RecentFiles,  // 最近使ったファイル: a submenu of the files the window keeps
  Paste,        // 貼り付け
  SkipMissing,  // 欠測を除いて読む
  SaveImage,    // 画像として保存… (a dialog that chooses the format)
  SavePng,      // 画像として保存（PNG）
  SaveSvg,      // SVG として保存
  Copy,
  Print,
  OpenView,     // a teaching view; argument: its id
  Digits,       // 「表示する桁」; argument: the decimals
  PlotSwitch,   // a switch of the box plot; argument: its id
  FullScreen,
  Presentation,  // 発表用の表示, and back
  CopyText,     // a view's table as tab-separated text
  SaveCsv,      // a view's table as a CSV file
  Share,        // このデータを共有…: the link of the data on show and its QR code
};
std::string_view command_id(MenuCommand command);

struct MenuItem {
  enum class Kind { Action, Check, Radio, Separator, Submenu };
  Kind kind = Kind::Action;
  MenuCommand command = MenuCommand::Open;
  std::string caption;
  std::string shortcut;  // shown beside the item, in the desktop's portable form of keys ("Ctrl+Shift+L")
  bool checked = false;  // a check or radio item
  std::string argument;  // what the command takes (see MenuCommand)
  std::vector<MenuItem> items;  // a submenu's; 最近使ったファイル leaves them to the window
};

// The groups one after the other, a separator between each two; empty
// groups leave none.
std::vector<MenuItem> joined_groups(std::vector<std::vector<MenuItem>> groups);

// 「表示する桁」 as a submenu of its choices, the one of `digits` checked.
MenuItem digits_menu(ShownDigits digits);

// What the window of a teaching view offers, as buttons and in the menu of
// its figure (the window), or as the buttons of its dialog (the page):
// its saving, copying and printing and its table as text, then, for a view
// whose numbers it rounds, 「表示する桁」.
std::vector<MenuItem> view_menu(Edition edition, const ViewDefinition& view, ShownDigits digits);

}  // namespace hakohige

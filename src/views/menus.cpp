/*
 * Builds menus as plain lists of items, with no toolkit calls. view_menu() chooses the actions by
 * edition and by what the view offers, adds the submenu of digits_menu() where the view shows
 * digits, and lets joined_groups() set the separators. command_id() turns a command into its text
 * id.
 */
#include "views/menus.h"

#include <utility>

namespace hakohige {

namespace {

MenuItem action(MenuCommand command, std::string caption, std::string shortcut = {}) {
  return {MenuItem::Kind::Action, command, std::move(caption), std::move(shortcut), false, {}, {}};
}

}  // namespace

std::string_view command_id(MenuCommand command) {
  // Without a default case, compilers that check switches over enums can report a new command that
  // has no id here. The return below serves values outside the enum.
  switch (command) {
    case MenuCommand::Open: return "open";
    case MenuCommand::RecentFiles: return "recent";
    case MenuCommand::Paste: return "paste";
    case MenuCommand::SkipMissing: return "skip-missing";
    case MenuCommand::SaveImage: return "save";
    case MenuCommand::SavePng: return "png";
    case MenuCommand::SaveSvg: return "svg";
    case MenuCommand::Copy: return "copy";
    case MenuCommand::Print: return "print";
    case MenuCommand::OpenView: return "view";
    case MenuCommand::Digits: return "digits";
    case MenuCommand::PlotSwitch: return "switch";
    case MenuCommand::FullScreen: return "full-screen";
    case MenuCommand::Presentation: return "presentation";
    case MenuCommand::CopyText: return "tsv";
    case MenuCommand::SaveCsv: return "csv";
    case MenuCommand::Share: return "share";
  }
  return "";
}

std::vector<MenuItem> joined_groups(std::vector<std::vector<MenuItem>> groups) {
  std::vector<MenuItem> items;
  for (std::vector<MenuItem>& group : groups) {
    if (group.empty()) continue;
    // A separator is added only in front of a group that has items before it, so none leads or
    // trails: {A}, {}, {B} becomes A, separator, B. Its command is a mere filler, so test the kind
    // before reading the command.
    if (!items.empty()) items.push_back({MenuItem::Kind::Separator, MenuCommand::Open, {}, {}, false, {}, {}});
    for (MenuItem& item : group) items.push_back(std::move(item));
  }
  return items;
}

MenuItem digits_menu(ShownDigits digits) {
  MenuItem menu{MenuItem::Kind::Submenu, MenuCommand::Digits, kShownDigitsMenu, {}, false, {}, {}};
  for (const ShownDigitsChoice& choice : kShownDigitsChoices) {
    // The check compares the whole ShownDigits, while the argument carries the decimals alone, as
    // text.
    menu.items.push_back({MenuItem::Kind::Radio, MenuCommand::Digits, choice.caption, {}, choice.digits == digits,
                          std::to_string(choice.digits.decimals), {}});
  }
  return menu;
}

std::vector<MenuItem> view_menu(Edition edition, const ViewDefinition& view, ShownDigits digits) {
  std::vector<MenuItem> actions;
  if (edition == Edition::Desktop) {
    actions = {action(MenuCommand::SaveImage, "画像として保存…", "Ctrl+S"), action(MenuCommand::Copy, "コピー", "Ctrl+C"),
               action(MenuCommand::Print, "印刷…", "Ctrl+P")};
  } else {
    actions = {action(MenuCommand::SavePng, "画像として保存（PNG）"), action(MenuCommand::SaveSvg, "SVG として保存")};
  }
  if (view.lists_text) {
    actions.push_back(action(MenuCommand::CopyText, "タブ区切りでコピー", edition == Edition::Desktop ? "Ctrl+Shift+C" : ""));
    actions.push_back(action(MenuCommand::SaveCsv, edition == Edition::Desktop ? "CSV で保存…" : "CSV で保存",
                             edition == Edition::Desktop ? "Ctrl+Shift+S" : ""));
  }
  // A view without digits passes an empty group, which joined_groups() drops along with its
  // separator.
  return joined_groups({std::move(actions), view.shows_digits ? std::vector<MenuItem>{digits_menu(digits)} : std::vector<MenuItem>{}});
}

}  // namespace hakohige

#include "form/figure_menu.h"

#include <array>
#include <string>
#include <utility>

#include "form/form_layout.h"
#include "form/presentation.h"

namespace hakohige {

namespace {

constexpr std::array<PlotSwitch, 3> kPlotSwitches = {{
    {"outliers", "外れ値を表示", &PlotExtras::outliers},
    {"mean", "平均値を表示", &PlotExtras::mean},
    {"round-axis", "目盛りを整える", &PlotExtras::round_axis},
}};

MenuItem action(MenuCommand command, std::string caption, std::string shortcut = {}) {
  return {MenuItem::Kind::Action, command, std::move(caption), std::move(shortcut), false, {}, {}};
}

MenuItem check(MenuCommand command, std::string caption, bool checked, std::string argument = {}) {
  return {MenuItem::Kind::Check, command, std::move(caption), {}, checked, std::move(argument), {}};
}

// Saving, copying and printing a figure: the window's dialog chooses the
// format, the page offers PNG and SVG apart.
std::vector<MenuItem> figure_actions(Edition edition) {
  std::vector<MenuItem> items;
  if (edition == Edition::Desktop) {
    items.push_back(action(MenuCommand::SaveImage, "画像として保存…"));
  } else {
    items.push_back(action(MenuCommand::SavePng, "画像として保存（PNG）"));
    items.push_back(action(MenuCommand::SaveSvg, "SVG として保存"));
  }
  items.push_back(action(MenuCommand::Copy, "コピー"));
  items.push_back(action(MenuCommand::Print, "印刷…"));
  return items;
}

}  // namespace

std::span<const PlotSwitch> plot_switches() { return kPlotSwitches; }

bool set_plot_switch(PlotExtras& extras, std::string_view id, bool on) {
  for (const PlotSwitch& s : kPlotSwitches) {
    if (s.id != id) continue;
    extras.*s.on = on;
    return true;
  }
  return false;
}

std::vector<MenuItem> data_menu(const MenuState& state) {
  return {action(MenuCommand::Open, "開く…", "Ctrl+O"),
          {MenuItem::Kind::Submenu, MenuCommand::RecentFiles, "最近使ったファイル", {}, false, {}, {}},
          action(MenuCommand::Paste, "貼り付け", "Ctrl+V"),
          check(MenuCommand::SkipMissing, std::string(kSkipMissingCaption), state.skip_missing)};
}

std::vector<MenuItem> figure_menu(Edition edition, Figure figure, const MenuState& state) {
  std::vector<MenuItem> views;
  for (const ViewDefinition* view : teaching_views()) {
    MenuItem item = action(MenuCommand::OpenView, std::string(view->menu_item), std::string(view->shortcut));
    item.argument = view->id;
    views.push_back(std::move(item));
  }
  views.push_back(digits_menu(state.digits));
  std::vector<MenuItem> switches;
  if (figure == Figure::Plot) {
    for (const PlotSwitch& s : kPlotSwitches) {
      switches.push_back(check(MenuCommand::PlotSwitch, std::string(s.caption), state.extras.*s.on, std::string(s.id)));
    }
  }
  const bool desktop = edition == Edition::Desktop;
  std::vector<MenuItem> full_screen;
  if (desktop) full_screen.push_back(check(MenuCommand::FullScreen, "全画面表示", state.full_screen));
  full_screen.push_back(check(MenuCommand::Presentation, kPresentationMenuItem, state.presenting));
  full_screen.back().shortcut = kPresentationShortcut;
  std::vector<MenuItem> share = {action(MenuCommand::Share, std::string(kShareCaption) + "…")};
  return joined_groups({desktop ? data_menu(state) : std::vector<MenuItem>{}, figure_actions(edition), std::move(share),
                        std::move(views), std::move(switches), std::move(full_screen)});
}

}  // namespace hakohige

#pragma once

// The menu of the main window's figures as every edition shows it, and
// the box plot's switches in it.

#include <span>
#include <string_view>
#include <vector>

#include "figures/box_plot.h"
#include "stats/shown_digits.h"
#include "views/menus.h"

namespace hakohige {

// The switches of the box plot in the order of its menu, each on a member
// of PlotExtras. A new one is a member there and a line here.
struct PlotSwitch {
  std::string_view id;  // "outliers": the argument of its item
  std::string_view caption;
  bool PlotExtras::*on;
};
std::span<const PlotSwitch> plot_switches();
// The switch of that id turned on or off; false where there is none of it.
bool set_plot_switch(PlotExtras& extras, std::string_view id, bool on);

// What the items show checked.
struct MenuState {
  bool skip_missing = false;
  PlotExtras extras;
  ShownDigits digits;
  bool full_screen = false;
  bool presenting = false;
};

// The figure a menu is opened over.
enum class Figure { Table, Plot };

// What a figure's menu offers (a right click, the menu key, the page's ≡):
// where the data comes from, the figure's saving, copying and printing,
// the teaching views and 「表示する桁」, the box plot's switches over the
// plot, full screen and the presentation; each group after a separator.
std::vector<MenuItem> figure_menu(Edition edition, Figure figure, const MenuState& state);

// Where the data comes from, alone (the window's right click beside the
// figures): 開く…, 最近使ったファイル, 貼り付け and 欠測を除いて読む.
std::vector<MenuItem> data_menu(const MenuState& state);

}  // namespace hakohige

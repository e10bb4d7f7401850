#include "views/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/figure_menu.h"

namespace hakohige {
namespace {

// "caption|caption|-|…", a submenu's items in brackets.
std::string shown(const std::vector<MenuItem>& items) {
  std::string text;
  for (const MenuItem& item : items) {
    if (!text.empty()) text += '|';
    text += item.kind == MenuItem::Kind::Separator ? "-" : item.caption;
    if (item.checked) text += "*";
    if (item.kind == MenuItem::Kind::Submenu && !item.items.empty()) {
      text += '[';
      text += shown(item.items);
      text += ']';
    }
  }
  return text;
}

// The window's and the page's figure menus in one order: the page leaves
// out what only the window has, and saves PNG and SVG as items of their own.
TEST(Menus, TheFigureMenuOfEachEdition) {
  MenuState state;
  state.extras.mean = true;
  state.digits = {2};
  const std::string views = "統計量の一覧…|横向きの箱ひげ図…|ヒストグラムだけ…|四分位数の求め方…|度数分布表…|四分位数の求め方の違い…|散布図と相関係数…|相関係数の求め方…|相関係数の一覧…|仮説検定（コイン投げ）…|"
                            "表示する桁[計算したまま|小数第１位まで（四捨五入）|"
                            "小数第２位まで（四捨五入）*|小数第３位まで（四捨五入）|小数第４位まで（四捨五入）]";
  EXPECT_EQ(shown(figure_menu(Edition::Desktop, Figure::Plot, state)),
            "開く…|最近使ったファイル|貼り付け|欠測を除いて読む|-|画像として保存…|コピー|印刷…|-|このデータを共有…|-|" + views +
                "|-|外れ値を表示|平均値を表示*|目盛りを整える|-|全画面表示|発表用の表示");
  EXPECT_EQ(shown(figure_menu(Edition::Page, Figure::Table, state)),
            "画像として保存（PNG）|SVG として保存|コピー|印刷…|-|このデータを共有…|-|" + views + "|-|発表用の表示");
  const std::vector<MenuItem> page = figure_menu(Edition::Page, Figure::Plot, state);
  EXPECT_EQ(page.back().command, MenuCommand::Presentation);
  EXPECT_EQ(page.back().shortcut, "F5");
  EXPECT_EQ(page[page.size() - 3].command, MenuCommand::PlotSwitch);
  EXPECT_EQ(page[page.size() - 3].argument, "round-axis");
  EXPECT_EQ(command_id(page.front().command), "png");
}

TEST(Menus, TheSwitchesOfTheBoxPlot) {
  PlotExtras extras;
  EXPECT_TRUE(set_plot_switch(extras, "outliers", true));
  EXPECT_TRUE(extras.outliers);
  EXPECT_FALSE(extras.mean);
  EXPECT_FALSE(set_plot_switch(extras, "ticks", true));
  EXPECT_FALSE(extras.round_axis);  // off until asked for
  EXPECT_TRUE(set_plot_switch(extras, "round-axis", true));
  EXPECT_TRUE(extras.round_axis);
  EXPECT_EQ(plot_switches().size(), 3u);
}

// A view's window: its buttons, its table as text where it has one, and
// 「表示する桁」 where it rounds its numbers.
TEST(Menus, TheMenuOfAViewsWindow) {
  EXPECT_EQ(shown(view_menu(Edition::Desktop, *find_view("statistics"), {})),
            "画像として保存…|コピー|印刷…|タブ区切りでコピー|CSV で保存…|-|表示する桁[計算したまま*|小数第１位まで（四捨五入）|"
            "小数第２位まで（四捨五入）|小数第３位まで（四捨五入）|小数第４位まで（四捨五入）]");
  EXPECT_EQ(shown(view_menu(Edition::Desktop, *find_view("horizontal"), {})), "画像として保存…|コピー|印刷…");
  EXPECT_EQ(shown(view_menu(Edition::Page, *find_view("statistics"), {})).rfind(
                "画像として保存（PNG）|SVG として保存|タブ区切りでコピー|CSV で保存|-|表示する桁", 0),
            0u);
  EXPECT_EQ(view_menu(Edition::Desktop, *find_view("quartiles"), {})[0].shortcut, "Ctrl+S");
}

}  // namespace
}  // namespace hakohige

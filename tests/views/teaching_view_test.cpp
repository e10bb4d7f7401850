#include "views/teaching_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "series.h"
#include "views/horizontal_view.h"

namespace hakohige {
namespace {

using test_support::load_series;

ViewData data_of(const std::vector<std::pair<int, std::vector<double>>>& columns) {
  DataSet data;
  for (const auto& [k, values] : columns) load_series(data, k, test_support::series_name(k), values);
  return view_data(std::make_shared<const DataSet>(std::move(data)), nullptr, {});
}

TEST(TeachingViews, TheRegistryInTheMenusOrder) {
  std::vector<std::string_view> ids;
  for (const ViewDefinition* view : teaching_views()) ids.push_back(view->id);
  EXPECT_EQ(ids, (std::vector<std::string_view>{"statistics", "horizontal", "quartiles", "frequency", "methods", "scatter",
                                                "correlation", "correlations", "coin"}));
  for (const ViewDefinition* view : teaching_views()) {
    EXPECT_EQ(find_view(view->id), view);
    EXPECT_EQ(&make_view(*view)->definition(), view);
  }
  EXPECT_EQ(find_view("vertical"), nullptr);
}

// Before ① a view has nothing to draw and says so.
TEST(TeachingViews, WithoutDataANote) {
  const std::unique_ptr<TeachingView> view = make_view(*find_view("statistics"));
  const ShownView& shown = view->draw();
  EXPECT_EQ(shown.picture.surface, nullptr);
  EXPECT_EQ(shown.note, "①「データの読み込み」でデータを読み込むと、ここに表示されます。");
  EXPECT_EQ(view->list_text(false), "");
}

// The series chosen is shown where the data has it, else the first; the
// choice stays for data that has it again.
TEST(TeachingViews, TheSeriesChosenStaysForTheRun) {
  const std::unique_ptr<TeachingView> view = make_view(*find_view("quartiles"));
  const ViewData two = data_of({{1, {1, 2}}, {4, {3, 4}}}), one = data_of({{0, {5}}});
  const auto shown = [&view] { return view->draw().choices.at(0); };
  view->follow(two);
  EXPECT_EQ(shown().series, 1);
  view->choose_series(4);
  EXPECT_EQ(shown().series, 4);
  view->choose_series(7);  // no series there
  EXPECT_EQ(shown().series, 4);
  view->follow(one);
  EXPECT_EQ(shown().series, 0);
  ASSERT_EQ(shown().items.size(), 1u);
  EXPECT_EQ(shown().items[0].name, "S0");
  view->follow(two);
  EXPECT_EQ(shown().series, 4);
  view->follow(data_of({}));
  EXPECT_EQ(view->draw().note, "このシートには系列がありません。");
}

// Classes typed that cannot be read keep those taken before; the entries
// stand for the axis' step and bottom while empty.
TEST(TeachingViews, TheHorizontalViewKeepsTheClassesItCouldRead) {
  HorizontalView view;
  view.follow(data_of({{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}}));
  view.set_switch("histogram", true);
  view.set_entry("class-width", "２");
  const ShownView& first = view.draw();
  EXPECT_EQ(first.note, "");
  EXPECT_EQ(view.extras().class_width, 2.0);
  EXPECT_TRUE(view.extras().histogram);
  EXPECT_EQ(first.choices.at(1).placeholder, "1");
  EXPECT_EQ(first.choices.at(1).number, 2.0);
  view.set_entry("class-width", "2,5");
  EXPECT_EQ(view.draw().note, "階級の幅「2,5」は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。");
  EXPECT_EQ(view.extras().class_width, 2.0);
  EXPECT_EQ(view.shown().choices.at(1).typed, "2,5");  // shown as typed
}

}  // namespace
}  // namespace hakohige

#include "views/histograms_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "series.h"
#include "shown_elements.h"

namespace hakohige {
namespace {

using test_support::load_series;
using test_support::shown;

// A seed gives the same order on every platform (the values are those of
// the standard's mt19937 through Fisher–Yates), always a permutation, and
// never the order as it was.
TEST(HistogramsView, ASeedShufflesTheSameWayEverywhere) {
  EXPECT_EQ(shuffled_order(3, 1), shuffled_order(3, 1));
  for (std::uint32_t seed : {0u, 1u, 2u, 7u, 999999u}) {
    for (std::size_t count : {2u, 3u, 12u}) {
      std::vector<std::size_t> order = shuffled_order(count, seed);
      std::vector<std::size_t> identity(count);
      for (std::size_t i = 0; i < count; ++i) identity[i] = i;
      EXPECT_NE(order, identity) << seed << ' ' << count;
      std::sort(order.begin(), order.end());
      EXPECT_EQ(order, identity) << seed << ' ' << count;
    }
  }
  EXPECT_EQ(shuffled_order(1, 5), std::vector<std::size_t>{0});
  EXPECT_TRUE(shuffled_order(0, 5).empty());
  EXPECT_EQ(matching_label(0), "ア");
  EXPECT_EQ(matching_label(11), "シ");
}

class HistogramsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataSet data;
    load_series(data, 0, "一組", {1, 2, 2, 3});
    load_series(data, 1, "二組", {5, 6, 7, 8, 9});
    load_series(data, 2, "三組", {4, 4, 4});
    view.follow(view_data(std::make_shared<const DataSet>(std::move(data)), nullptr, {}));
  }

  // The names printed left of the rows, top first.
  std::vector<std::string> names() const {
    std::vector<std::pair<float, std::string>> found;
    for (const PrintedText& t : view.picture().surface.texts()) {
      if (t.X == 120) found.emplace_back(t.Y, t.Text);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (const auto& [y, text] : found) texts.push_back(text);
    return texts;
  }

  HistogramsView view;
};

// In the data's order the rows keep their names; shuffled they are ア, イ,
// ウ, their bars in the shuffled order; the box plots follow under the
// names where asked for.
TEST_F(HistogramsViewTest, ShuffledHistogramsAreLabelledAndTheBoxPlotsFollow) {
  EXPECT_EQ(view.draw().note, "");
  EXPECT_EQ(names(), (std::vector<std::string>{"一組", "二組", "三組"}));
  EXPECT_TRUE(shown(view.picture().Boxes).empty());
  EXPECT_EQ(shown(view.picture().Baselines).size(), 3u);

  view.set_entry("shuffle", "７");  // typed as any entry is read
  view.set_switch("boxes", true);
  EXPECT_EQ(view.draw().note, "");
  EXPECT_EQ(names(), (std::vector<std::string>{"ア", "イ", "ウ", "一組", "二組", "三組"}));
  const std::vector<std::size_t> order = shuffled_order(3, 7);
  // Each series' bars stand in the row its place in the order gives: the
  // three 4s, one bar, in the row of 三組; the others have four and five.
  std::vector<int> bars_in_row(3);
  for (const RectElement& bar : shown(view.picture().Bars)) {
    ++bars_in_row[static_cast<std::size_t>((bar.Top + bar.Height - 300 - 1400) / 1650)];  // rows of 1500 + 150
  }
  const int bars_of[] = {3, 5, 1};  // 1 2 2 3: three classes; 5 to 9: five; 4 4 4: one
  for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(bars_in_row[r], bars_of[order[r]]) << r;
  EXPECT_EQ(shown(view.picture().Boxes).size(), 3u);
}

TEST_F(HistogramsViewTest, ASeedThatIsNoWholeNumberSaysWhatToTypeAndKeepsTheOrder) {
  view.set_entry("shuffle", "3");
  view.draw();
  const std::vector<std::string> shuffled = names();
  for (const char* typed : {"abc", "1.5", "-1", "1000000"}) {
    view.set_entry("shuffle", typed);
    EXPECT_EQ(view.draw().note, std::string("並べ替えの番号「") + typed +
                                    "」は使えません。0 から 999999 までの整数を入れてください（空にするとデータの順）。");
    EXPECT_EQ(names(), shuffled) << typed;
  }
  view.set_entry("shuffle", "");
  EXPECT_EQ(view.draw().note, "");
  EXPECT_EQ(names(), (std::vector<std::string>{"一組", "二組", "三組"}));
}

}  // namespace
}  // namespace hakohige

// The frequency table, the quartile methods and the coin test as views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "series.h"
#include "views/coin_view.h"
#include "views/frequency_view.h"
#include "views/methods_view.h"

namespace hakohige {
namespace {

using test_support::load_series;

ViewData data_of(const std::vector<std::pair<int, std::vector<double>>>& columns, ShownDigits digits = {}) {
  DataSet data;
  for (const auto& [k, values] : columns) load_series(data, k, test_support::series_name(k), values);
  return view_data(std::make_shared<const DataSet>(std::move(data)), nullptr, digits);
}

// Every series on the classes of all, one after the other; rounded as the
// setting says; the totals with the sum of the relative frequencies, 1.
TEST(FrequencyView, TextOfEverySeriesOnTheSharedClasses) {
  FrequencyView view;
  view.follow(data_of({{0, {1, 2, 6}}, {1, {9.5}}}, {2}));
  view.set_entry("class-width", "5");
  view.set_entry("class-start", "0");
  ASSERT_EQ(view.draw().note, "");
  const std::string name0 = test_support::series_name(0), name1 = test_support::series_name(1);
  EXPECT_EQ(view.list_text(false),
            "系列\t階級（以上〜未満）\t階級値\t度数\t相対度数\t累積度数\t累積相対度数\n" +
                name0 + "\t0〜5\t2.50\t2\t0.67\t2\t0.67\n" + name0 + "\t5〜10\t7.50\t1\t0.33\t3\t1.00\n" + name0 +
                "\t計\t\t3\t1.00\t\t\n" + name1 + "\t0〜5\t2.50\t0\t0.00\t0\t0.00\n" + name1 +
                "\t5〜10\t7.50\t1\t1.00\t1\t1.00\n" + name1 + "\t計\t\t1\t1.00\t\t\n");
  const std::string csv = view.list_text(true);
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF系列,階級（以上〜未満）,"));
  EXPECT_NE(csv.find("\r\n" + name0 + ",0〜5,2.50,2,0.67,2,0.67\r\n"), std::string::npos);

  // A class entry that cannot be read says what to type, and nothing is drawn.
  view.set_entry("class-width", "0");
  EXPECT_EQ(view.draw().note, "階級の幅「0」は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。");
  EXPECT_EQ(view.shown().picture.surface, nullptr);
  EXPECT_EQ(view.list_text(false), "");
}

TEST(MethodsView, TheSeriesChosenOrWhyNone) {
  MethodsView view;
  view.follow(data_of({{0, {}}, {1, {3, 1, 2}}}));
  EXPECT_EQ(view.draw().note, "この系列には値がありません。値のある系列を選んでください。");
  view.choose_series(1);
  EXPECT_EQ(view.draw().note, "");
  EXPECT_NE(view.shown().picture.surface, nullptr);
}

// Entries as typed, their defaults when empty, and the first that cannot
// be read named with what to type.
TEST(CoinView, EntriesAsTyped) {
  const CoinReading defaults = read_coin_entries({});
  ASSERT_TRUE(defaults.setup);
  EXPECT_EQ(defaults.setup->trials, 20);
  EXPECT_EQ(defaults.setup->observed, 15);
  EXPECT_EQ(defaults.setup->p, (Chance{1, 2}));
  EXPECT_EQ(defaults.setup->repeats, 1000);
  EXPECT_EQ(defaults.setup->seed, 1U);
  EXPECT_EQ(defaults.setup->level, (Chance{1, 20}));

  CoinEntries typed;
  typed.trials = "１０";
  typed.p = "０．２５";
  typed.level = "1/100";
  typed.counts = "1, 2、3\t4\n0 0 0 0 0 0 0";
  const CoinReading read = read_coin_entries(typed);
  ASSERT_TRUE(read.setup) << read.problem;
  EXPECT_EQ(read.setup->trials, 10);
  EXPECT_EQ(read.setup->observed, 10);  // k's default stays within n
  EXPECT_EQ(read.setup->p, (Chance{1, 4}));
  EXPECT_EQ(read.setup->level, (Chance{1, 100}));
  EXPECT_EQ(read.setup->given, (std::vector<long long>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0}));
  const CoinTest test = run_coin_test(*read.setup);
  EXPECT_EQ(test.runs, 10);
  EXPECT_EQ(test.in_tail, 0);

  const std::pair<CoinEntries, std::string> refused[] = {
      {{.trials = "1001"}, "回数 n「1001」は使えません。1 から 1000 までの整数を入れてください。"},
      {{.observed = "2.5"}, "表が出た回数 k「2.5」は使えません。0 から 20（回数 n）までの整数を入れてください。"},
      {{.p = "1.5"}, "表が出る確率「1.5」は使えません。0 から 1 までの数か分数（0.5 や 1/2）を入れてください。"},
      {{.repeats = "0"}, "くり返す回数「0」は使えません。1 から 100000 までの整数を入れてください。"},
      {{.seed = "abc"}, "乱数の種「abc」は使えません。0 以上の整数を入れてください。"},
      {{.level = "1"}, "基準となる確率「1」は使えません。0 より大きく 1 より小さい数（0.05 や 0.01）を入れてください。"},
      {{.trials = "1000", .observed = "1", .repeats = "100000"},
       "回数 n（1000）とくり返す回数（100000）の積は 20000000 までにしてください。くり返す回数を減らしてください。"},
      {{.trials = "2", .counts = "0,0,0"}, "与えられた度数「0,0,0」は使えません。度数の合計は 1 から 1000000000 までにしてください。"},
      {{.trials = "2", .counts = "1,x,1"},
       "与えられた度数「1,x,1」は使えません。0 回から 2 回までの 3 個の度数を、カンマか空白で区切って入れてください（空にするとシミュレーション）。"},
  };
  for (const auto& [entries, problem] : refused) {
    const CoinReading reading = read_coin_entries(entries);
    EXPECT_FALSE(reading.setup);
    EXPECT_EQ(reading.problem, problem);
  }
}

// Drawn before any data; a setting that cannot be read keeps no figure.
TEST(CoinView, NeedsNoData) {
  CoinView view;
  view.set_entry("seed", "7");
  view.set_switch("both", true);
  EXPECT_EQ(view.draw().note, "");
  ASSERT_TRUE(view.test());
  EXPECT_EQ(view.test()->tail, Tail::Both);
  EXPECT_NE(view.list_text(false).find("\n15\t19\t0.019\n"), std::string::npos);
  view.set_entry("p", "2");
  EXPECT_NE(view.draw().note, "");
  EXPECT_FALSE(view.test());
  EXPECT_EQ(view.shown().picture.surface, nullptr);
}

}  // namespace
}  // namespace hakohige

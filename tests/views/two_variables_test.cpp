#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "case_table.h"
#include "core/double_text.h"
#include "series.h"
#include "shown_elements.h"
#include "views/correlation_views.h"
#include "views/scatter_view.h"
#include "views/statistics_view.h"

namespace hakohige {
namespace {

using test_support::load_series;

ViewData data_of(const std::vector<std::pair<int, std::vector<double>>>& columns) {
  DataSet data;
  for (const auto& [k, values] : columns) load_series(data, k, test_support::series_name(k), values);
  return view_data(std::make_shared<const DataSet>(std::move(data)), nullptr, {});
}

// The texts the surface printed, in their order.
std::vector<std::string> texts_of(const Surface& surface) {
  std::vector<std::string> texts;
  for (const PrintedText& text : surface.texts()) texts.push_back(text.Text);
  return texts;
}

bool has_text(const Surface& surface, const std::string& text) {
  const std::vector<std::string> texts = texts_of(surface);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// As in the 2025 test: how many points lie below y = 10x is read off the
// figure, the line drawn and its counts beside it; a point on the line
// counts as on it, exactly (1.5 and 15).
TEST(ScatterView, PointsBelowALineThroughTheOriginAreCounted) {
  ScatterView view;
  view.follow(data_of({{0, {1.2, 1.5, 2, 3, 4, 5}}, {1, {10, 15, 25, 28, 45, 40}}}));
  view.set_switch("slope-line", true);
  view.set_entry("slope", "１０");
  view.set_switch("counts", true);
  const ShownView& shown = view.draw();
  EXPECT_EQ(shown.note, "");
  const Surface& surface = *shown.picture.surface;
  EXPECT_TRUE(has_text(surface, "y = 10x で分けた点の数"));
  // Above: (2, 25), (4, 45); below: (1.2, 10), (3, 28), (5, 40); on: (1.5, 15).
  EXPECT_TRUE(has_text(surface, "　上側 2 個　下側 3 個　線上 1 個"));
  EXPECT_EQ(test_support::shown(view.picture().Points).size(), 6U);
  // Without the switch, no line and no counts, whatever k says.
  view.set_switch("slope-line", false);
  EXPECT_FALSE(has_text(*view.draw().picture.surface, "y = 10x で分けた点の数"));
  view.set_switch("slope-line", true);
  view.set_entry("slope", "十");
  EXPECT_EQ(view.draw().note, "k「十」は使えません。数を入れてください（空にすると 1）。");
}

// k as typed, read by the one rule of typed entries (the shared table).
TEST(ScatterView, TheSlopeReadsAsEveryEditionReadsIt) {
  ScatterView view;
  view.follow(data_of({{0, {1, 2, 3}}, {1, {2, 3, 5}}}));
  view.set_switch("slope-line", true);
  view.set_switch("counts", true);
  for (const test_support::CaseRow& row : test_support::read_case_table("slope_entries.tsv")) {
    const std::string typed = row.at(0), read = row.at(2), note = row.at(3);
    SCOPED_TRACE(typed);
    view.set_entry("slope", typed);
    const ShownView& shown = view.draw();
    EXPECT_EQ(shown.note, note == "-" ? "" : note);
    if (read == "-") continue;
    const double k = *read_double(read);
    EXPECT_EQ(shown.choices.at(5).number, k);
    const std::string name = k == 1 ? std::string("y = x") : "y = " + number_text(k) + "x";
    EXPECT_TRUE(has_text(*shown.picture.surface, name + " で分けた点の数"));
  }
}

// y₂ = 100 − y₁ reflects the points: r changes its sign, the spread stays
// and the mean is 100 − ȳ; the axis says what it shows.
TEST(ScatterView, ATransformOfYReflectsThePoints) {
  ScatterView view;
  view.follow(data_of({{0, {60, 70, 80, 90}}, {1, {55, 75, 70, 90}}}));
  view.draw();
  const std::string before = view.list_text(false);
  view.set_entry("y-a", "-1");
  view.set_entry("y-b", "１００");
  const ShownView& shown = view.draw();
  EXPECT_EQ(shown.note, "");
  const std::string after = view.list_text(false);
  EXPECT_NE(before.find("平均値\t75\t72.5\n"), std::string::npos) << before;
  EXPECT_NE(after.find("平均値\t75\t27.5\n"), std::string::npos) << after;
  EXPECT_NE(after.find("分散\t125\t156.25\n"), std::string::npos) << after;
  EXPECT_TRUE(has_text(*shown.picture.surface, "v = −y + 100（y：S1）"));
  EXPECT_TRUE(has_text(*shown.picture.surface, "縦軸は v = −y + 100（y：S1）"));
  // The points' heights turn over: the highest before is the lowest now.
  const auto points = test_support::shown(view.picture().Points);
  ASSERT_EQ(points.size(), 4U);
  EXPECT_LT(points[0].Y, points[1].Y);  // 55 below 75 became 45 above 25
}

// Points on one another are one dot with their count beside it; with the
// mean lines, each quadrant shows the sign of (x − x̄)(y − ȳ) and, counted,
// its points.
TEST(ScatterView, PointsOnOneAnotherAndTheQuadrantsSigns) {
  ScatterView view;
  view.follow(data_of({{0, {1, 2, 2, 3, 2, 5}}, {1, {1, 4, 4, 2, 4, 6}}}));
  view.set_switch("mean-lines", true);
  view.set_switch("counts", true);
  const Surface& surface = *view.draw().picture.surface;
  EXPECT_TRUE(has_text(surface, "×3"));
  EXPECT_TRUE(has_text(surface, "×2 などは、同じ位置に重なった点の個数"));
  // x̄ = 2.5, ȳ = 3.5: (2, 4) three times upper left, (5, 6) upper right.
  EXPECT_TRUE(has_text(surface, "− 3 個"));
  EXPECT_TRUE(has_text(surface, "＋ 1 個"));
  EXPECT_TRUE(has_text(surface, "　左上 3 個　右上 1 個"));
}

// By default x and y are the first two series; each is chosen on its own.
TEST(ScatterView, TheFirstTwoSeriesUntilChosen) {
  ScatterView view;
  view.follow(data_of({{1, {1, 2, 3}}, {3, {3, 2, 1}}, {5, {1, 1, 2}}}));
  const ShownView& first = view.draw();
  EXPECT_EQ(first.choices.at(0).series, 1);
  EXPECT_EQ(first.choices.at(1).series, 3);
  view.choose_series("y", 5);
  EXPECT_EQ(view.draw().choices.at(1).series, 5);
  EXPECT_EQ(view.draw().choices.at(0).series, 1);
  view.follow(data_of({{0, {1}}}));
  EXPECT_EQ(view.draw().note, "散布図には系列が 2 つ必要です。このシートには系列が 1 つしかありません。");
}

TEST(CorrelationViews, TheListAndTheStepsOfOnePair) {
  CorrelationListView list;
  list.follow(data_of({{0, {1, 2, 3, 4, 5}}, {1, {2, 4, 6, 8, 10}}, {2, {5, 5, 5}}}));
  list.draw();
  EXPECT_EQ(list.list_text(false), "\tS0\tS1\tS2\nS0\t1\t1\t−\nS1\t1\t1\t−\nS2\t−\t−\t−\n");
  EXPECT_TRUE(list.list_text(true).starts_with("\xEF\xBB\xBF,S0,S1,S2\r\n"));

  CorrelationStepsView steps;
  steps.follow(data_of({{0, {3, 5, 6, 7, 9}}, {1, {4, 6, 5, 8, 7}}}));
  const Surface& surface = *steps.draw().picture.surface;
  // Σ(x − x̄)² = 20, Σ(y − ȳ)² = 10, Σ(x − x̄)(y − ȳ) = 11: r = 11 / √200.
  EXPECT_TRUE(has_text(surface, "合計"));
  EXPECT_TRUE(has_text(surface, "20"));
  EXPECT_TRUE(has_text(surface, "11"));
  EXPECT_TRUE(has_text(surface, "共分散 sxy ＝ (x − x̄)(y − ȳ) の平均 ＝ 2.2"));
  EXPECT_TRUE(has_text(surface, "相関係数 r ＝ sxy ÷ (sx × sy) ＝ 2.2 ÷ (2 × 1.4142135623731) ＝ 0.777817459305202"));
}

// The statistics list shows the transform of the series chosen under it,
// and the rules with its numbers.
TEST(StatisticsView, ATransformUnderItsSeriesWithTheRules) {
  StatisticsView view;
  view.follow(data_of({{0, {60, 70, 80, 90}}, {1, {1, 2}}}));
  view.set_entry("a", "0.1");
  view.set_entry("b", "-5");
  const ShownView& shown = view.draw();
  EXPECT_EQ(shown.note, "");
  const std::string tsv = view.list_text(false);
  EXPECT_NE(tsv.find("\nS0\t4\t75\t125\t"), std::string::npos) << tsv;
  EXPECT_NE(tsv.find("\nu = 0.1x − 5\t4\t2.5\t1.25\t"), std::string::npos) << tsv;
  EXPECT_TRUE(has_text(*shown.picture.surface, "ū = a x̄ + b = 0.1 × 75 + (-5) = 2.5"));
  EXPECT_TRUE(has_text(*shown.picture.surface, "su² = a² sx² = 0.1² × 125 = 1.25"));
  // What cannot be read says what to type, and the list goes without the transform.
  view.set_entry("b", "5点");
  EXPECT_EQ(view.draw().note, "変換の b「5点」は使えません。数を入れてください（空にすると 0）。");
  EXPECT_EQ(view.list_text(false).find("u = "), std::string::npos);
  // Nothing typed: the list as it always was.
  view.set_entry("a", "");
  view.set_entry("b", "");
  view.draw();
  EXPECT_EQ(view.list_text(false).find("u = "), std::string::npos);
}

}  // namespace
}  // namespace hakohige

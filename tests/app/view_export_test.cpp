#include "app/view_export.h"

#include <gtest/gtest.h>

#include <memory>

#include "series.h"

namespace hakohige {
namespace {

ViewData sheet() {
  DataSet data;
  data.sheet = "データ１";
  test_support::load_series(data, 2, "C組", {3, 1, 2});
  test_support::load_series(data, 4, "E組", {10, 20});
  return view_data(std::make_shared<const DataSet>(std::move(data)), nullptr, {});
}

Options view(const std::string& v, int series = 0) {
  Options options;
  options.mode = Options::Mode::Export;
  options.sheet = "データ１";
  options.view = v;
  options.series = series;
  return options;
}

const Surface* surface_of(const DrawnView& drawn) { return drawn.picture.surface; }

TEST(ViewExport, DrawsTheAskedViewOrSaysWhyNot) {
  const ViewData data = sheet();
  DrawnView drawn = draw_view(view("quartiles"), data);
  EXPECT_EQ(drawn.problem, "");
  ASSERT_NE(surface_of(drawn), nullptr);
  EXPECT_TRUE(surface_of(drawn)->texts().front().Text.starts_with("C組："));  // the first present series

  drawn = draw_view(view("quartiles", 5), data);
  EXPECT_TRUE(surface_of(drawn)->texts().front().Text.starts_with("E組："));

  drawn = draw_view(view("quartiles", 4), data);
  EXPECT_EQ(drawn.problem,
            "シート「データ１」には系列 4（1 行目の系列名）がありません。"
            "--series には系列名のある列の番号（B 列が 1）を指定してください。");
  EXPECT_EQ(drawn.exit_code, kExitWorkbookError);

  Options histogram = view("horizontal");
  histogram.histogram = true;
  histogram.class_width = "0.001";
  drawn = draw_view(histogram, data);
  EXPECT_EQ(drawn.problem,
            "階級の幅 0.001 では階級が多すぎるか、値に比べて細かすぎます（100 個まで）。幅を大きくしてください。");
  EXPECT_EQ(drawn.exit_code, kExitUsage);
  histogram.class_width = std::string("5");  // (a literal assigned here makes GCC 12 warn falsely)
  drawn = draw_view(histogram, data);
  EXPECT_EQ(drawn.problem, "");
  EXPECT_EQ(drawn.view->definition().id, "horizontal");
  EXPECT_NE(surface_of(drawn), nullptr);

  drawn = draw_view(view("statistics"), data);
  EXPECT_EQ(drawn.view->definition().id, "statistics");
  EXPECT_NE(surface_of(drawn), nullptr);

  Options empty = view("quartiles");
  empty.sheet = "データ２";
  drawn = draw_view(empty, view_data(std::make_shared<const DataSet>(), nullptr, {}));
  EXPECT_EQ(drawn.problem, "シート「データ２」には系列がありません。");
}

}  // namespace
}  // namespace hakohige

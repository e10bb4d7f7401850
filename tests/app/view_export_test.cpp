#include "app/view_export.h"

#include <gtest/gtest.h>

#include <memory>

#include "series.h"
#include "stats/quartiles.h"

namespace hakohige {
namespace {

std::unique_ptr<AnalysisState> sheet() {
  auto state = std::make_unique<AnalysisState>();
  state->StepTable = kStepTable;
  state->SheetName = "データ１";
  test_support::load_series(*state, 2, "C組", {3, 1, 2});
  test_support::load_series(*state, 4, "E組", {10, 20});
  summarize_present_series(*state);
  return state;
}

Options view(Options::View v, int series = 0) {
  Options options;
  options.mode = Options::Mode::Export;
  options.view = v;
  options.series = series;
  return options;
}

TEST(ViewExport, DrawsTheAskedViewOrSaysWhyNot) {
  auto state = sheet();
  ViewPictures pictures;
  DrawnView drawn = draw_view(view(Options::View::Quartiles), *state, pictures);
  EXPECT_EQ(drawn.problem, "");
  EXPECT_EQ(drawn.picture.surface, &pictures.quartiles.surface);
  EXPECT_TRUE(pictures.quartiles.surface.texts().front().Text.starts_with("C組："));  // the first present series

  drawn = draw_view(view(Options::View::Quartiles, 5), *state, pictures);
  EXPECT_TRUE(pictures.quartiles.surface.texts().front().Text.starts_with("E組："));

  drawn = draw_view(view(Options::View::Quartiles, 4), *state, pictures);
  EXPECT_EQ(drawn.problem,
            "シート「データ１」には系列 4（1 行目の系列名）がありません。"
            "--series には系列名のある列の番号（B 列が 1）を指定してください。");
  EXPECT_EQ(drawn.exit_code, kExitWorkbookError);

  Options histogram = view(Options::View::Horizontal);
  histogram.histogram = true;
  histogram.class_width = 0.001;
  drawn = draw_view(histogram, *state, pictures);
  EXPECT_EQ(drawn.problem,
            "階級の幅 0.001 では階級が多すぎるか、値に比べて細かすぎます（100 個まで）。幅を大きくしてください。");
  EXPECT_EQ(drawn.exit_code, kExitUsage);
  histogram.class_width = 5;
  drawn = draw_view(histogram, *state, pictures);
  EXPECT_EQ(drawn.problem, "");
  EXPECT_EQ(drawn.picture.surface, &pictures.horizontal.surface);

  drawn = draw_view(view(Options::View::Statistics), *state, pictures);
  EXPECT_EQ(drawn.picture.surface, &pictures.statistics.surface);

  auto empty = std::make_unique<AnalysisState>();
  empty->SheetName = "データ２";
  drawn = draw_view(view(Options::View::Quartiles), *empty, pictures);
  EXPECT_EQ(drawn.problem, "シート「データ２」には系列がありません。");
}

}  // namespace
}  // namespace hakohige

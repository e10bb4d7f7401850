// In-process timings of the teaching views on 12 series of 500 values: the
// statistics, each figure as elements, and the busiest one painted.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_workbooks.h"
#include "figures/horizontal_plot.h"
#include "figures/quartile_figure.h"
#include "figures/statistics_figure.h"
#include "render/picture_export.h"
#include "stats/quartiles.h"
#include "stats/statistics_list.h"
#include "stats/statistics_text.h"
#include "stats/value_axis.h"
#include "workbook/import.h"

namespace hakohige::bench {

namespace {

// full.xlsx loaded and summarised. (On the heap: the record is large.)
std::unique_ptr<AnalysisState> summarised_state() {
  auto state = std::make_unique<AnalysisState>();
  state->StepTable = kStepTable;
  state->SheetName = kDataSheet;
  ImportDataSheet(*state, bench_workbooks().full);
  summarize_present_series(*state);
  return state;
}

const HorizontalExtras kEverything{true, std::nullopt, std::nullopt, true, true, true};

void BM_StatisticsList(benchmark::State& st) {
  const auto state = summarised_state();
  for (auto _ : st) {
    for (int k = 0; k < kSeriesSlots; ++k) benchmark::DoNotOptimize(series_statistics(*state, k));
  }
}
BENCHMARK(BM_StatisticsList)->Name("views_statistics/12x500")->Unit(benchmark::kMicrosecond);

void BM_StatisticsCsv(benchmark::State& st) {
  const auto state = summarised_state();
  for (auto _ : st) benchmark::DoNotOptimize(statistics_csv(*state));
}
BENCHMARK(BM_StatisticsCsv)->Name("views_statistics_csv/12x500")->Unit(benchmark::kMicrosecond);

void BM_StatisticsFigure(benchmark::State& st) {
  const auto state = summarised_state();
  StatisticsPicture picture;
  for (auto _ : st) {
    DrawStatisticsTable(*state, picture);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatisticsFigure)->Name("views_statistics_figure/12x500")->Unit(benchmark::kMicrosecond);

void BM_HorizontalPlot(benchmark::State& st, bool everything) {
  auto state = summarised_state();
  const AxisChoice axis = ScaleValueAxis(*state);
  HorizontalPicture picture;
  for (auto _ : st) {
    DrawHorizontalBoxPlot(*state, picture, axis, everything ? kEverything : HorizontalExtras{});
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_HorizontalPlot, plain, false)->Name("views_horizontal/plain")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HorizontalPlot, everything, true)
    ->Name("views_horizontal/histogram+dots+outliers+mean")
    ->Unit(benchmark::kMicrosecond);

void BM_QuartileSteps(benchmark::State& st) {
  const auto state = summarised_state();
  QuartilePicture picture;
  for (auto _ : st) {
    DrawQuartileSteps(*state, picture, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_QuartileSteps)->Name("views_quartiles/500")->Unit(benchmark::kMicrosecond);

// What an open view window does whenever the main window's model changes,
// before it draws: copy the loaded state and summarise the copy.
void BM_ViewData(benchmark::State& st) {
  const auto loaded = summarised_state();
  auto copy = std::make_unique<AnalysisState>();
  for (auto _ : st) {
    *copy = *loaded;
    summarize_present_series(*copy);
    benchmark::DoNotOptimize(ScaleValueAxis(*copy));
  }
}
BENCHMARK(BM_ViewData)->Name("views_data/12x500")->Unit(benchmark::kMicrosecond);

// The busiest view painted into an image, as --export does before encoding.
void BM_HorizontalImage(benchmark::State& st) {
  auto state = summarised_state();
  const AxisChoice axis = ScaleValueAxis(*state);
  HorizontalPicture picture;
  DrawHorizontalBoxPlot(*state, picture, axis, kEverything);
  for (auto _ : st) benchmark::DoNotOptimize(picture_image({picture.view()}, 2));
}
BENCHMARK(BM_HorizontalImage)->Name("views_horizontal_image/everything/scale:2")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace hakohige::bench

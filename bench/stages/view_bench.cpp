// In-process timings of the teaching views on 12 series of 500 values: the
// statistics, each figure as elements, and the busiest one painted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_workbooks.h"
#include "figures/quartile_figure.h"
#include "figures/statistics_figure.h"
#include "render/picture_export.h"
#include "stats/statistics.h"
#include "stats/statistics_text.h"
#include "views/horizontal_view.h"
#include "workbook/import.h"

namespace hakohige::bench {

namespace {

// full.xlsx loaded, and the views' data of it: summarised, with the axis.
ViewData summarised_data() {
  auto data = std::make_shared<const DataSet>(ImportDataSheet(bench_workbooks().full, kDataSheet).data);
  return view_data(std::move(data), nullptr, {});
}

std::vector<SeriesStatistics> statistics_of(const ViewData& data) {
  std::vector<SeriesStatistics> all;
  for (const SeriesSummary& summary : *data.summaries) all.push_back(hakohige::statistics_of(summary.sorted));
  return all;
}

const HorizontalExtras kEverything{true, std::nullopt, std::nullopt, true, true, true};

void BM_StatisticsList(benchmark::State& st) {
  const ViewData data = summarised_data();
  for (auto _ : st) benchmark::DoNotOptimize(statistics_of(data));
}
BENCHMARK(BM_StatisticsList)->Name("views_statistics/12x500")->Unit(benchmark::kMicrosecond);

// The statistics and their CSV, as the list's 「CSV で保存…」 gives them.
void BM_StatisticsCsv(benchmark::State& st) {
  const ViewData data = summarised_data();
  for (auto _ : st) benchmark::DoNotOptimize(statistics_csv(*data.data, statistics_of(data)));
}
BENCHMARK(BM_StatisticsCsv)->Name("views_statistics_csv/12x500")->Unit(benchmark::kMicrosecond);

// The statistics and the figure of them, as the list's window draws it.
void BM_StatisticsFigure(benchmark::State& st) {
  const ViewData data = summarised_data();
  StatisticsPicture picture;
  for (auto _ : st) {
    DrawStatisticsTable(*data.data, statistics_of(data), data.digits, picture);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatisticsFigure)->Name("views_statistics_figure/12x500")->Unit(benchmark::kMicrosecond);

void BM_HorizontalPlot(benchmark::State& st, bool everything) {
  const ViewData data = summarised_data();
  HorizontalPicture picture;
  for (auto _ : st) {
    draw_horizontal_view(data, everything ? kEverything : HorizontalExtras{}, picture);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_HorizontalPlot, plain, false)->Name("views_horizontal/plain")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HorizontalPlot, everything, true)
    ->Name("views_horizontal/histogram+dots+outliers+mean")
    ->Unit(benchmark::kMicrosecond);

void BM_QuartileSteps(benchmark::State& st) {
  const ViewData data = summarised_data();
  QuartilePicture picture;
  for (auto _ : st) {
    DrawQuartileSteps(data.data->series.front(), data.summaries->front(), {}, picture);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_QuartileSteps)->Name("views_quartiles/500")->Unit(benchmark::kMicrosecond);

// What the view windows do whenever the main window's model changes,
// before they draw: the loaded data summarised, and the axis; after ② they
// take its summaries and choose the axis alone.
void BM_ViewData(benchmark::State& st, bool after_summary) {
  const ViewData loaded = summarised_data();
  const std::shared_ptr<const Summaries> summaries = after_summary ? loaded.summaries : nullptr;
  for (auto _ : st) benchmark::DoNotOptimize(view_data(loaded.data, summaries, {}));
}
BENCHMARK_CAPTURE(BM_ViewData, before, false)->Name("views_data/12x500")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ViewData, after, true)->Name("views_data/12x500/after_summary")->Unit(benchmark::kMicrosecond);

// The busiest view painted into an image, as --export does before encoding.
void BM_HorizontalImage(benchmark::State& st) {
  const ViewData data = summarised_data();
  HorizontalPicture picture;
  draw_horizontal_view(data, kEverything, picture);
  for (auto _ : st) benchmark::DoNotOptimize(picture_image({picture.view()}, 2));
}
BENCHMARK(BM_HorizontalImage)->Name("views_horizontal_image/everything/scale:2")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace hakohige::bench

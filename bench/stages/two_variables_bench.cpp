// In-process timings of the views of two variables on 12 series of 500
// values: r of every two series, the scatter with every switch, and the
// table of how r is found.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_workbooks.h"
#include "views/correlation_views.h"
#include "views/scatter_view.h"
#include "workbook/import.h"

namespace hakohige::bench {

namespace {

std::shared_ptr<const DataSet> full_data() {
  return std::make_shared<const DataSet>(ImportDataSheet(bench_workbooks().full, kDataSheet).data);
}

void BM_CorrelationMatrix(benchmark::State& st) {
  const std::shared_ptr<const DataSet> data = full_data();
  for (auto _ : st) benchmark::DoNotOptimize(correlation_matrix(*data));
}
BENCHMARK(BM_CorrelationMatrix)->Name("views_correlations/12x500")->Unit(benchmark::kMicrosecond);

void BM_Scatter(benchmark::State& st) {
  const std::shared_ptr<const DataSet> data = full_data();
  const SeriesPair pair = pair_of_series(*data, data->series[0].column, data->series[1].column);
  const ScatterExtras everything{true, true, 1.5, true};
  ScatterPicture picture;
  for (auto _ : st) {
    draw_scatter_view(pair, data->unit, everything, {}, picture);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Scatter)->Name("views_scatter/500+lines+counts")->Unit(benchmark::kMicrosecond);

void BM_CorrelationSteps(benchmark::State& st) {
  const std::shared_ptr<const DataSet> data = full_data();
  const SeriesPair pair = pair_of_series(*data, data->series[0].column, data->series[1].column);
  TextTablePicture picture;
  for (auto _ : st) {
    DrawCorrelationSteps("r", deviation_table(pair.pairs.x, pair.pairs.y), pair_statistics(pair.pairs.x, pair.pairs.y),
                         pair.notes, {}, picture);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CorrelationSteps)->Name("views_correlation_steps/500")->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace hakohige::bench

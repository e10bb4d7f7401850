// In-process timings of the frequency table, the quartile methods and the
// coin test: the simulation at its sizes, the exact tail as b^n grows, and
// the figures as their windows draw them.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_workbooks.h"
#include "stats/coin_test.h"
#include "stats/quartile_methods.h"
#include "views/coin_view.h"
#include "views/frequency_view.h"
#include "workbook/import.h"

namespace hakohige::bench {

namespace {

void BM_CoinSimulation(benchmark::State& st) {
  const int trials = static_cast<int>(st.range(0));
  const long long repeats = st.range(1);
  for (auto _ : st) benchmark::DoNotOptimize(simulate_trials(trials, {1, 2}, repeats, 1));
  st.SetItemsProcessed(st.iterations() * trials * repeats);
}
BENCHMARK(BM_CoinSimulation)->Args({20, 1000})->Args({20, 100000})->Args({1000, 20000})->Unit(benchmark::kMillisecond);

// The exact tail: n terms of n·log2(b) bits each.
void BM_ExactTail(benchmark::State& st) {
  const int trials = static_cast<int>(st.range(0));
  const Chance p{3, static_cast<std::uint32_t>(st.range(1))};
  for (auto _ : st) benchmark::DoNotOptimize(exact_tail_probability(trials, trials / 3, p, Tail::Both));
}
BENCHMARK(BM_ExactTail)->Args({20, 10})->Args({1000, 10})->Args({1000, 999999937})->Unit(benchmark::kMicrosecond);

void BM_CoinView(benchmark::State& st) {
  for (auto _ : st) {
    CoinView view;
    view.set_entry("trials", "100");
    view.set_entry("observed", "60");
    view.set_entry("repeat", "100000");
    benchmark::DoNotOptimize(view.draw());
  }
}
BENCHMARK(BM_CoinView)->Name("views_coin/100x100000")->Unit(benchmark::kMillisecond);

// The frequency tables of 12 series of 500 values and the figure of one.
void BM_FrequencyView(benchmark::State& st) {
  auto data = std::make_shared<const DataSet>(ImportDataSheet(bench_workbooks().full, kDataSheet).data);
  const ViewData shown = view_data(std::move(data), nullptr, {});
  FrequencyView view;
  view.follow(shown);
  view.set_switch("all", st.range(0) != 0);
  for (auto _ : st) benchmark::DoNotOptimize(view.draw());
}
BENCHMARK(BM_FrequencyView)->Arg(0)->Arg(1)->Name("views_frequency/12x500")->Unit(benchmark::kMicrosecond);

void BM_QuartileMethods(benchmark::State& st) {
  auto data = std::make_shared<const DataSet>(ImportDataSheet(bench_workbooks().full, kDataSheet).data);
  const ViewData shown = view_data(std::move(data), nullptr, {});
  for (auto _ : st) {
    for (const SeriesSummary& summary : *shown.summaries) benchmark::DoNotOptimize(quartile_methods(summary.sorted));
  }
}
BENCHMARK(BM_QuartileMethods)->Name("quartile_methods/12x500")->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace hakohige::bench

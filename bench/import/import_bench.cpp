// The workbook import on its own, without the window: the full data sheet
// (12 series of 500 values) and the same sheet with 200,000 rows below row
// 501. The reader stops after row 501, so both should cost about the same.
#include <benchmark/benchmark.h>

#include "bench_workbooks.h"
#include "workbook/import.h"

namespace hakohige::bench {

namespace {

void BM_Import(benchmark::State& st, bool big) {
  const BenchWorkbooks& books = bench_workbooks();
  const std::filesystem::path& book = big ? books.big : books.full;
  AnalysisState state{};
  state.SheetName = kDataSheet;
  for (auto _ : st) {
    ImportDataSheet(state, book);
    benchmark::DoNotOptimize(state.SeriesCount);
  }
  st.counters["values"] = state.SeriesCount[0] * 12.0;
}
BENCHMARK_CAPTURE(BM_Import, full, false)->Name("import/full")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import, big, true)->Name("import/big")->Unit(benchmark::kMillisecond);

// Opening alone: the zip directory, the package and the sheet map.
void BM_ListSheets(benchmark::State& st, bool big) {
  const BenchWorkbooks& books = bench_workbooks();
  const std::filesystem::path& book = big ? books.big : books.full;
  for (auto _ : st) benchmark::DoNotOptimize(list_sheets(book));
}
BENCHMARK_CAPTURE(BM_ListSheets, full, false)->Name("list_sheets/full")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListSheets, big, true)->Name("list_sheets/big")->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace hakohige::bench

BENCHMARK_MAIN();

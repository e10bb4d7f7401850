// The workbook import on its own, without the window: the full data sheet
// (12 series of 500 values), the same sheet with 200,000 rows below row 501
// and the same sheet padded with styled blank cells out to column XFD. The
// reader stops after row 501, so the first two should cost about the same;
// the third costs what parsing its 8.2 million cells costs. Then the
// bundled workbook's データ５ (12 series, one of 500 values) as LibreOffice
// saves it in each format the program reads.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_workbooks.h"
#include "workbook/import.h"

namespace hakohige::bench {

namespace {

const std::filesystem::path& book_of(const std::string& which) {
  if (which == "wide") return wide_workbook();
  const BenchWorkbooks& books = bench_workbooks();
  return which == "big" ? books.big : books.full;
}

void BM_Import(benchmark::State& st, const std::string& which) {
  const std::filesystem::path& book = book_of(which);
  int values = 0;
  for (auto _ : st) {
    const Imported imported = ImportDataSheet(book, kDataSheet);
    values = imported.data.series.front().count();
    benchmark::DoNotOptimize(imported.data.series);
  }
  st.counters["values"] = values * 12.0;
}
BENCHMARK_CAPTURE(BM_Import, full, "full")->Name("import/full")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import, big, "big")->Name("import/big")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import, wide, "wide")->Name("import/wide")->Unit(benchmark::kMillisecond);

// Opening alone: the zip directory, the package and the sheet map.
void BM_ListSheets(benchmark::State& st, const std::string& which) {
  const std::filesystem::path& book = book_of(which);
  for (auto _ : st) benchmark::DoNotOptimize(list_sheets(book));
}
BENCHMARK_CAPTURE(BM_ListSheets, full, "full")->Name("list_sheets/full")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListSheets, big, "big")->Name("list_sheets/big")->Unit(benchmark::kMicrosecond);

// The fixtures of tests/workbook/fixtures/bundled, and the .xlsx the build wrote.
void BM_ImportFormat(benchmark::State& st, const std::string& file) {
  const std::filesystem::path book = file == "xlsx" ? std::filesystem::path(HAKOHIGE_BINARY_DIR) / "data/データC2.xlsx"
                                                    : std::filesystem::path(HAKOHIGE_SOURCE_DIR) / "tests/workbook/fixtures/bundled" / file;
  for (auto _ : st) benchmark::DoNotOptimize(ImportDataSheet(book, "データ５").data.series);
}
BENCHMARK_CAPTURE(BM_ImportFormat, xlsx, "xlsx")->Name("import/bundled.xlsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFormat, ods, "bundled.ods")->Name("import/bundled.ods")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFormat, xls, "bundled.xls")->Name("import/bundled.xls")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFormat, utf8, "utf8/data5.csv")->Name("import/data5.csv (UTF-8)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFormat, sjis, "sjis/data5.csv")->Name("import/data5.csv (Shift_JIS)")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace hakohige::bench

BENCHMARK_MAIN();

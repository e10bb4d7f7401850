#pragma once

// The workbooks the stage benchmarks read.

#include <filesystem>

namespace hakohige::bench {

// The sheet the benchmark workbooks hold the data on.
inline constexpr const char* kDataSheet = "データ１";

struct BenchWorkbooks {
  std::filesystem::path full;  // 12 series of 500 values, a few small sheets after it
  std::filesystem::path big;   // the same sheet with 200,000 rows below, then a second huge sheet
};

// The workbooks from $HAKOHIGE_BENCH_WORKBOOKS (a folder holding full.xlsx
// and big.xlsx, as the peer kit makes them), else ones written here once per
// process into a temporary folder that is removed at exit.
const BenchWorkbooks& bench_workbooks();

// The full sheet, its 501 rows padded with styled blank cells out to
// column XFD (8.2 million cells): wide.xlsx of that folder if it has one,
// else written into the temporary folder on first use.
const std::filesystem::path& wide_workbook();

}  // namespace hakohige::bench

// A paste read as data, without the window: a class's block as a
// spreadsheet copies it (tab-separated, and as its HTML table), and a
// clipboard near the 64 MiB limit, of which the reader keeps 501 rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "workbook/import.h"
#include "workbook/paste/pasted_block.h"

namespace hakohige::bench {

namespace {

// 12 series of `rows` values, a row of names first.
PastedText block(int rows, bool html) {
  std::string text = html ? "<html><body><table><tr>" : "";
  for (int k = 1; k <= 12; ++k) {
    const std::string name = "組" + std::to_string(k);
    text += html ? "<td>" + name + "</td>" : name + (k < 12 ? "\t" : "\n");
  }
  if (html) text += "</tr>\n";
  for (int r = 0; r < rows; ++r) {
    if (html) text += "<tr>";
    for (int k = 1; k <= 12; ++k) {
      const std::string value = std::to_string((r * 37 + k * 11) % 100) + "." + std::to_string(k % 10);
      text += html ? "<td align=right>" + value + "</td>" : value + (k < 12 ? "\t" : "\n");
    }
    if (html) text += "</tr>\n";
  }
  if (html) text += "</table></body></html>";
  return html ? PastedText{text, ""} : PastedText{"", text};
}

void BM_Paste(benchmark::State& st, int rows, bool html) {
  const PastedText pasted = block(rows, html);
  for (auto _ : st) {
    const std::unique_ptr<SheetCells> cells = pasted_sheet(pasted);
    benchmark::DoNotOptimize(ImportSheetCells(*cells).data.series);
  }
  st.counters["bytes"] = static_cast<double>(pasted.html.size() + pasted.plain.size());
}
BENCHMARK_CAPTURE(BM_Paste, class_tsv, 40, false)->Name("paste/class.tsv")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paste, class_html, 40, true)->Name("paste/class.html")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paste, full_tsv, 500, false)->Name("paste/full.tsv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, near_limit_tsv, 1000000, false)->Name("paste/60MB.tsv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, near_limit_html, 190000, true)->Name("paste/60MB.html")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace hakohige::bench

BENCHMARK_MAIN();

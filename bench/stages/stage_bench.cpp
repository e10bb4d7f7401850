// In-process timings of the stages: what ①, ② and ③ cost in the window
// without the event loop, and what the command line adds for a PNG.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "bench_workbooks.h"
#include "figures/box_plot.h"
#include "figures/summary_table.h"
#include "form/form.h"
#include "render/fonts.h"
#include "render/picture_export.h"
#include "render/surface_frame.h"
#include "stats/quartiles.h"
#include "stats/statistics.h"
#include "stats/value_axis.h"
#include "workbook/import.h"

namespace hakohige::bench {

namespace {

// The form at start-up, its surfaces measured as the window measures them.
std::unique_ptr<Form1> started_form() {
  auto form = std::make_unique<Form1>();
  form->Form_Load();
  fit_inside_frame(form->Picture2.surface, QSizeF(kPicture2Place.Width, kPicture2Place.Height));
  fit_inside_frame(form->Picture3.surface, QSizeF(kPicture3Place.Width, kPicture3Place.Height));
  form->SheetName = kDataSheet;
  return form;
}

// After ① on full.xlsx; `stages` more of ② and ③ run on it.
std::unique_ptr<Form1> loaded_form(int stages = 0) {
  auto form = started_form();
  form->Command2_Click(bench_workbooks().full);
  if (stages >= 1) form->Command3_Click();
  if (stages >= 2) form->Command4_Click();
  return form;
}

void BM_Import(benchmark::State& st, bool big) {
  const std::filesystem::path& book = big ? bench_workbooks().big : bench_workbooks().full;
  for (auto _ : st) benchmark::DoNotOptimize(ImportDataSheet(book, kDataSheet).data.series);
}
BENCHMARK_CAPTURE(BM_Import, full, false)->Name("stage1_import/full")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import, big, true)->Name("stage1_import/big")->Unit(benchmark::kMillisecond);

void BM_ListSheets(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(list_sheets(bench_workbooks().big));
}
BENCHMARK(BM_ListSheets)->Name("list_sheets/big")->Unit(benchmark::kMillisecond);

// ② sorts a copy of each series' values; the data set keeps the sheet's order.
void BM_SortAndSummarize(benchmark::State& st) {
  auto form = loaded_form();
  for (auto _ : st) benchmark::DoNotOptimize(summarize_present_series(*form->data));
}
BENCHMARK(BM_SortAndSummarize)->Name("stage2_sort_and_summarize")->Unit(benchmark::kMillisecond);

void BM_SummaryTable(benchmark::State& st) {
  auto form = loaded_form();
  for (auto _ : st) {
    form->Command3_Click();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SummaryTable)->Name("stage2_summary_table")->Unit(benchmark::kMillisecond);

void BM_Axis(benchmark::State& st) {
  auto form = loaded_form(1);
  for (auto _ : st) benchmark::DoNotOptimize(ScaleValueAxis(*form->summaries));
}
BENCHMARK(BM_Axis)->Name("stage3_axis")->Unit(benchmark::kMicrosecond);

// The figure from the summaries and the axis, with the marks its switches ask for.
void BM_BoxPlot(benchmark::State& st) {
  auto form = loaded_form(1);
  const Summaries& summaries = *form->summaries;
  const AxisChoice axis = ScaleValueAxis(summaries);
  for (auto _ : st) {
    DrawBoxPlot(*form->data, summaries, axis, series_marks(summaries, form->extras.outliers, form->extras.mean),
                form->Picture3);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BoxPlot)->Name("stage3_box_plot")->Unit(benchmark::kMicrosecond);

void BM_Stage3(benchmark::State& st) {
  auto form = loaded_form(1);
  for (auto _ : st) {
    form->Command4_Click();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Stage3)->Name("stage3_axis_and_box_plot")->Unit(benchmark::kMicrosecond);

std::vector<PictureView> both_views(const Form1& form) { return {form.Picture2.view(), form.Picture3.view()}; }

void BM_PictureImage(benchmark::State& st) {
  auto form = loaded_form(2);
  const double scale = static_cast<double>(st.range(0));
  for (auto _ : st) benchmark::DoNotOptimize(picture_image(both_views(*form), scale));
}
BENCHMARK(BM_PictureImage)->Name("render_image/scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PngEncode(benchmark::State& st) {
  auto form = loaded_form(2);
  const QImage image = picture_image(both_views(*form), 2);
  for (auto _ : st) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    benchmark::DoNotOptimize(bytes.size());
  }
}
BENCHMARK(BM_PngEncode)->Name("render_png_encode/scale:2")->Unit(benchmark::kMillisecond);

// What --export does after the stages: paint, encode, write through QSaveFile.
void BM_ExportPng(benchmark::State& st) {
  auto form = loaded_form(2);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("figure.png"));
  for (auto _ : st) {
    QString message;
    if (!export_pictures(both_views(*form), path, 2, &message)) st.SkipWithError(message.toStdString().c_str());
  }
}
BENCHMARK(BM_ExportPng)->Name("export_png/scale:2")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace hakohige::bench

int main(int argc, char** argv) {
  // The renderer needs a GUI application; no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  hakohige::install_figure_font();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  hakohige::bench::bench_workbooks();  // written before any timing starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

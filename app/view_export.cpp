#include "app/view_export.h"

namespace hakohige {

namespace {

// Why --series cannot show a series of this data; empty where it can.
std::string series_problem(const Options& options, const DataSet& data) {
  if (options.series == 0) return data.series.empty() ? "シート「" + options.sheet + "」には系列がありません。" : "";
  if (data.column(options.series - 1) != nullptr) return {};
  return "シート「" + options.sheet + "」には系列 " + std::to_string(options.series) +
         "（1 行目の系列名）がありません。--series には系列名のある列の番号（B 列が 1）を指定してください。";
}

}  // namespace

DrawnView draw_view(const Options& options, const ViewData& data) {
  const ViewDefinition* definition = find_view(options.view);
  if (definition == nullptr) return {nullptr, {}, "この図は --view では描けません。", kExitUsage};
  if (definition->choice_index("series")) {
    if (std::string problem = series_problem(options, *data.data); !problem.empty()) {
      return {nullptr, {}, std::move(problem), kExitWorkbookError};
    }
  }
  DrawnView drawn{make_view(*definition), {}};
  TeachingView& view = *drawn.view;
  view.follow(data);
  view.set_switch("histogram", options.histogram);
  view.set_entry("class-width", options.class_width);
  view.set_entry("class-start", options.class_start);
  view.set_switch("relative", options.relative);
  view.set_switch("boxes", options.boxes);
  view.set_entry("shuffle", options.shuffle);
  view.set_switch("dots", options.dots);
  view.set_switch("outliers", options.outliers);
  view.set_switch("mean", options.mean);
  if (options.series > 0) view.choose_series(options.series - 1);
  const ShownView& shown = view.draw();
  // A note here is of settings the figure cannot be drawn with.
  if (!shown.note.empty()) return {nullptr, {}, shown.note, kExitUsage};
  drawn.picture = shown.picture;
  return drawn;
}

}  // namespace hakohige

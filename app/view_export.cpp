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
  if (definition->choice_index("y") && options.pair_x > 0) {
    for (const int k : {options.pair_x, options.pair_y}) {
      if (data.data->column(k - 1) != nullptr) continue;
      return {nullptr, {}, "シート「" + options.sheet + "」には系列 " + std::to_string(k) +
                               "（1 行目の系列名）がありません。--pair には系列名のある列の番号（B 列が 1）を指定してください。",
              kExitWorkbookError};
    }
  }
  DrawnView drawn{make_view(*definition), {}};
  TeachingView& view = *drawn.view;
  view.follow(data);
  view.set_switch("histogram", options.histogram);
  view.set_switch("cumulative", options.cumulative);
  view.set_switch("all", options.all_series);
  view.set_entry("class-width", options.class_width);
  view.set_entry("class-start", options.class_start);
  view.set_switch("dots", options.dots);
  view.set_switch("outliers", options.outliers);
  view.set_switch("mean", options.mean);
  if (options.series > 0) view.choose_series(options.series - 1);
  if (options.pair_x > 0) {
    view.choose_series("x", options.pair_x - 1);
    view.choose_series("y", options.pair_y - 1);
  }
  view.set_switch("mean-lines", options.mean_lines);
  view.set_switch("identity", options.identity_line);
  view.set_switch("slope-line", !options.slope.empty());
  view.set_entry("slope", options.slope);
  // Lines asked for on the command line come with their counts.
  view.set_switch("counts", options.mean_lines || options.identity_line || !options.slope.empty());
  view.set_entry("trials", options.coin_trials);
  view.set_entry("observed", options.coin_observed);
  view.set_entry("p", options.coin_p);
  view.set_entry("repeat", options.coin_repeat);
  view.set_entry("seed", options.coin_seed);
  view.set_entry("level", options.coin_level);
  view.set_entry("counts", options.coin_counts);
  view.set_switch("lower", options.coin_side == "lower");
  view.set_switch("both", options.coin_side == "both");
  const ShownView& shown = view.draw();
  // A note here is of settings the figure cannot be drawn with.
  if (!shown.note.empty()) return {nullptr, {}, shown.note, kExitUsage};
  drawn.picture = shown.picture;
  return drawn;
}

}  // namespace hakohige

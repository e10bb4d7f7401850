#include "app/view_export.h"

#include "stats/value_axis.h"

namespace hakohige {

namespace {

DrawnView quartiles_of(const Options& options, const AnalysisState& state, QuartilePicture& picture) {
  int k = options.series - 1;
  if (options.series == 0) {
    for (k = 0; k < kSeriesSlots && !is_present(state, k); ++k) {
    }
    if (k == kSeriesSlots) return {{}, "シート「" + state.SheetName + "」には系列がありません。", kExitWorkbookError};
  } else if (!is_present(state, k)) {
    return {{},
            "シート「" + state.SheetName + "」には系列 " + std::to_string(options.series) +
                "（1 行目の系列名）がありません。--series には系列名のある列の番号（B 列が 1）を指定してください。",
            kExitWorkbookError};
  }
  DrawQuartileSteps(state, picture, k, {options.digits});
  return {picture.view()};
}

}  // namespace

DrawnView draw_view(const Options& options, AnalysisState& state, ViewPictures& pictures) {
  switch (options.view) {
    case Options::View::Horizontal: {
      const AxisChoice axis = ScaleValueAxis(state);
      const HorizontalExtras extras{options.histogram, options.class_width, options.class_start,
                                    options.dots,      options.outliers,    options.mean};
      if (std::string problem = histogram_problem(state, axis, extras); !problem.empty()) {
        return {{}, std::move(problem), kExitUsage};
      }
      DrawHorizontalBoxPlot(state, pictures.horizontal, axis, extras);
      return {pictures.horizontal.view()};
    }
    case Options::View::Statistics:
      DrawStatisticsTable(state, pictures.statistics, {options.digits});
      return {pictures.statistics.view()};
    case Options::View::Quartiles:
      return quartiles_of(options, state, pictures.quartiles);
    case Options::View::Figures:
      break;
  }
  return {{}, "この図は --view では描けません。", kExitUsage};
}

}  // namespace hakohige

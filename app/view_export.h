#pragma once

#include <string>

#include "app/options.h"
#include "canvas/picture_view.h"
#include "core/analysis_state.h"
#include "figures/horizontal_plot.h"
#include "figures/quartile_figure.h"
#include "figures/statistics_figure.h"

namespace hakohige {

// The surfaces of the views that --export --view draws.
struct ViewPictures {
  HorizontalPicture horizontal;
  StatisticsPicture statistics;
  QuartilePicture quartiles;
};

// The view asked for, drawn, or why it cannot be.
struct DrawnView {
  PictureView picture;
  std::string problem = {};  // Japanese; empty when the picture is drawn
  int exit_code = kExitOk;  // what the program ends with when there is a problem
};

// Draws options.view (not Figures) from the summarised state, with the
// same functions as the window.
DrawnView draw_view(const Options& options, AnalysisState& state, ViewPictures& pictures);

}  // namespace hakohige

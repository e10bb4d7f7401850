#pragma once

// The teaching views for the page: the same figures as the desktop's view
// windows, drawn from a summarised copy of the form's state.

#include <string>

#include "figures/horizontal_plot.h"
#include "form/form.h"

namespace hakohige::web {

enum class TeachingView { Statistics = 1, Horizontal = 2, Quartiles = 3 };

struct ViewRequest {
  TeachingView view = TeachingView::Statistics;
  HorizontalExtras extras;  // the horizontal view's switches, without the classes
  // The histogram's class entries as typed; empty for the defaults.
  std::string class_width, class_start;
  int series = -1;  // the quartiles' series; -1 the first present
};

// {"svg": the figure in its frame, "saved": the figure as a saved SVG with
// the data's title line, "note": what the view cannot draw (Japanese),
// "tsv" and "csv": the statistics list as text to copy and to save (empty
// for the other views), "series": [{"k", "name"}] of the present series,
// "shown": the series the quartiles show}. Nothing to show (svg empty) before ①.
std::string teaching_view_json(const Form1& form, const ViewRequest& request);

}  // namespace hakohige::web

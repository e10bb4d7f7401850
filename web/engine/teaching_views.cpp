#include "teaching_views.h"

#include <array>
#include <optional>

#include "core/cell_value.h"
#include "core/output_text.h"
#include "figures/quartile_figure.h"
#include "figures/statistics_figure.h"
#include "page_text.h"
#include "stats/quartiles.h"
#include "stats/statistics_text.h"
#include "stats/value_axis.h"
#include "svg/svg_picture.h"

namespace hakohige::web {

namespace {

// The pictures live on: a view holds pointers into them.
struct Pictures {
  StatisticsPicture statistics;
  HorizontalPicture horizontal;
  QuartilePicture quartiles;
};

int first_present(const AnalysisState& state, int wanted) {
  if (wanted >= 0 && wanted < kSeriesSlots && is_present(state, wanted)) return wanted;
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (is_present(state, k)) return k;
  }
  return -1;
}

}  // namespace

std::string teaching_view_json(const Form1& form, const ViewRequest& request) {
  static Pictures pictures;
  std::string note;
  PictureView view;
  int shown = -1;
  std::array<std::string, 2> defaults;
  ClassEntries classes;
  // As the desktop's views, whether or not ② has run: on a copy of the
  // state, summarised as ② would.
  AnalysisState state = form.state;
  if (form.window_state() != WindowState::Fresh) {
    summarize_present_series(state);
    switch (request.view) {
      case TeachingView::Statistics:
        pictures.statistics = StatisticsPicture();
        DrawStatisticsTable(state, pictures.statistics, form.digits);
        view = pictures.statistics.view();
        break;
      case TeachingView::Horizontal: {
        const AxisChoice axis = ScaleValueAxis(state);
        HorizontalExtras extras = request.extras;
        classes = read_class_entries(request.class_width, request.class_start);
        extras.class_width = classes.width;
        extras.class_start = classes.start;
        pictures.horizontal = HorizontalPicture();
        DrawHorizontalBoxPlot(state, pictures.horizontal, axis, extras);
        note = !classes.problem.empty() ? classes.problem : histogram_problem(state, axis, extras);
        view = pictures.horizontal.view();
        defaults = {number_text(axis.AxisStep), number_text(state.AxisBottom)};
        break;
      }
      case TeachingView::Quartiles:
        shown = first_present(state, request.series);
        if (shown < 0) {
          note = "このシートには系列がありません。";
          break;
        }
        pictures.quartiles = QuartilePicture();
        DrawQuartileSteps(state, pictures.quartiles, shown, form.digits);
        view = pictures.quartiles.view();
        break;
    }
  }
  const PageTextMeasure measure;
  std::string out;
  {
    JsonObject answer(out);
    answer.string("svg", framed_picture_svg(view, measure, "view"));
    answer.string("saved", view.surface ? pictures_svg({view}, measure, figure_caption(form)) : std::string());
    answer.string("note", note);
    // The statistics list as text to hand on, as its window on the desktop
    // copies and saves it.
    const bool listed = request.view == TeachingView::Statistics && view.surface;
    answer.string("tsv", listed ? statistics_tsv(state, form.digits) : std::string());
    answer.string("csv", listed ? statistics_csv(state, form.digits) : std::string());
    {
      JsonArray class_defaults(answer.key("classDefaults"));
      for (const std::string& shown : defaults) class_defaults.string(shown);
    }
    {
      // The class entries as read: null for the default, and for an entry
      // that the note says is no number.
      JsonObject read(answer.key("classes"));
      read.number_or_null("width", classes.width.has_value(), classes.width.value_or(0));
      read.number_or_null("start", classes.start.has_value(), classes.start.value_or(0));
    }
    {
      JsonArray series(answer.key("series"));
      for (int k = 0; k < kSeriesSlots; ++k) {
        if (!is_present(state, k)) continue;
        JsonObject one(series.next());
        one.number("k", k);
        one.string("name", text_form(state.SeriesName[static_cast<std::size_t>(k)]));
      }
    }
    answer.number("shown", shown);
  }
  return out;
}

}  // namespace hakohige::web

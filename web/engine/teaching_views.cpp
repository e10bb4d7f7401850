#include "teaching_views.h"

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

void text_field(std::string& out, const char* name, std::string_view text) {
  out += '"';
  out += name;
  out += "\":";
  append_json_string(out, text);
  out += ',';
}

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
  std::string out = "{";
  std::string note;
  PictureView view;
  int shown = -1;
  // As the desktop's views, whether or not ② has run: on a copy of the
  // state, summarised as ② would.
  AnalysisState state = form.state;
  if (form.window_state() != WindowState::Fresh) {
    summarize_present_series(state);
    switch (request.view) {
      case TeachingView::Statistics:
        pictures.statistics = StatisticsPicture();
        DrawStatisticsTable(state, pictures.statistics);
        view = pictures.statistics.view();
        break;
      case TeachingView::Horizontal: {
        const AxisChoice axis = ScaleValueAxis(state);
        pictures.horizontal = HorizontalPicture();
        DrawHorizontalBoxPlot(state, pictures.horizontal, axis, request.extras);
        note = histogram_problem(state, axis, request.extras);
        view = pictures.horizontal.view();
        break;
      }
      case TeachingView::Quartiles:
        shown = first_present(state, request.series);
        if (shown < 0) {
          note = "このシートには系列がありません。";
          break;
        }
        pictures.quartiles = QuartilePicture();
        DrawQuartileSteps(state, pictures.quartiles, shown);
        view = pictures.quartiles.view();
        break;
    }
  }
  const PageTextMeasure measure;
  text_field(out, "svg", view.surface ? framed_picture_svg(view, measure, "view") : std::string());
  text_field(out, "saved", view.surface ? pictures_svg({view}, measure, figure_caption(form)) : std::string());
  text_field(out, "note", note);
  // The statistics list as text to hand on, as its window on the desktop
  // copies and saves it.
  const bool listed = request.view == TeachingView::Statistics && view.surface;
  text_field(out, "tsv", listed ? statistics_tsv(state) : std::string());
  text_field(out, "csv", listed ? statistics_csv(state) : std::string());
  out += "\"series\":[";
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (!is_present(state, k)) continue;
    if (out.back() != '[') out += ',';
    out += "{\"k\":" + std::to_string(k) + ",\"name\":";
    append_json_string(out, text_form(state.SeriesName[static_cast<std::size_t>(k)]));
    out += '}';
  }
  out += "],\"shown\":" + std::to_string(shown) + "}";
  return out;
}

}  // namespace hakohige::web

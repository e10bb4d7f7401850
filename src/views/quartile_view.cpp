#include "views/quartile_view.h"

namespace hakohige {

namespace {

constexpr ViewChoice kChoices[] = {{"series", ViewChoice::Kind::Series, "系列"}};

}  // namespace

const ViewDefinition QuartileView::kDefinition = {
    "quartiles", "四分位数の求め方", "四分位数の求め方…", "Ctrl+Shift+K", true, true, false, kChoices};

QuartileView::QuartileView() : TeachingView(kDefinition) {}

void QuartileView::draw_figure(const ViewData& data, ShownView& shown) {
  const int column = series_shown(*data.data);
  const SeriesSummary* summary = summary_of(*data.summaries, column);
  if (column < 0 || summary == nullptr) {
    shown.note = "このシートには系列がありません。";
    return;
  }
  picture_ = QuartilePicture();
  DrawQuartileSteps(*data.data->column(column), *summary, data.digits, picture_);
  shown.picture = picture_.view();
}

}  // namespace hakohige

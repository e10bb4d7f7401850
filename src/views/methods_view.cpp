/*
 * Draws the quartile methods for the chosen series from its summary's sorted values, or leaves
 * only a note where the sheet has no series or the series has no values.
 */
#include "views/methods_view.h"

#include "stats/quartile_methods.h"

namespace hakohige {

namespace {

constexpr ViewChoice kChoices[] = {{"series", ViewChoice::Kind::Series, "系列"}};

}  // namespace

const ViewDefinition MethodsView::kDefinition = {
    "methods", "四分位数の求め方の違い", "四分位数の求め方の違い…", "Ctrl+Shift+M", true, true, false, kChoices};

MethodsView::MethodsView() : TeachingView(kDefinition) {}

void MethodsView::draw_figure(const ViewData& data, ShownView& shown) {
  const int column = series_shown(*data.data);
  const SeriesSummary* summary = summary_of(*data.summaries, column);
  // This has to come first: below, the summary and the series found by column() are dereferenced
  // without another test.
  if (column < 0 || summary == nullptr) {
    shown.note = "このシートには系列がありません。";
    return;
  }
  const std::optional<QuartileMethods> methods = quartile_methods(summary->sorted);
  if (!methods) {
    shown.note = "この系列には値がありません。値のある系列を選んでください。";
    return;
  }
  picture_ = MethodsPicture();
  DrawQuartileMethods(data.data->column(column)->name, summary->count(), *methods, data.digits, picture_);
  shown.picture = picture_.view();
}

}  // namespace hakohige

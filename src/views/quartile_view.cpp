#include "views/quartile_view.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace hakohige {

namespace {

constexpr ViewChoice kChoices[] = {{"series", ViewChoice::Kind::Series, "系列"}};

// The series' values ascending, each as its cell wrote it (「9.0」); equal
// values keep the order of their rows. Empty where a value is not a number
// of its cell as written (a text read as 0, a leading number): those show
// as their numbers.
std::vector<std::string> written_sorted(const Series& series) {
  std::vector<std::size_t> order(series.values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return series.values[a] < series.values[b]; });
  std::vector<std::string> written;
  for (const std::size_t i : order) {
    const bool kept = i < series.cells.size() && series.cells[i].kind == CellValue::Kind::Number &&
                      series.cells[i].number == series.values[i];
    written.push_back(kept ? written_form(series.cells[i]) : std::string());
  }
  return written;
}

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
  const Series& series = *data.data->column(column);
  const std::vector<std::string> written = written_sorted(series);
  DrawQuartileSteps(series, *summary, data.digits, picture_, written);
  shown.picture = picture_.view();
}

}  // namespace hakohige

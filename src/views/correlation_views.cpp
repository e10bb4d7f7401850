/*
 * Works out correlation coefficients from the sheet's series and draws them as tables: the steps
 * for one chosen pair, or a square of all pairs. Both views stop with a note when there are fewer
 * than two series. The square is kept after a draw, so that the exported text comes from the same
 * coefficients as the picture.
 */
#include "views/correlation_views.h"

#include "stats/statistics_text.h"

namespace hakohige {

namespace {

constexpr ViewChoice kStepsChoices[] = {
    {"x", ViewChoice::Kind::Series, "x"},
    {"y", ViewChoice::Kind::Series, "y"},
};

}  // namespace

const ViewDefinition CorrelationStepsView::kDefinition = {
    "correlation", "相関係数の求め方", "相関係数の求め方…", "Ctrl+Shift+J", true, true, false, kStepsChoices};

CorrelationStepsView::CorrelationStepsView() : TeachingView(kDefinition) {}

void CorrelationStepsView::draw_figure(const ViewData& data, ShownView& shown) {
  const int x = series_shown("x", *data.data), y = series_shown("y", *data.data);
  // A negative x means that the sheet has no series at all, which gets its own wording.
  if (x < 0 || data.data->series.size() < 2) {
    shown.note = x < 0 ? "相関係数には系列が 2 つ必要です。このシートには系列がありません。"
                       : "相関係数には系列が 2 つ必要です。このシートには系列が 1 つしかありません。";
    return;
  }
  const SeriesPair pair = pair_of_series(*data.data, x, y);
  const std::string title = "x：" + text_form(pair.x->name) + "、y：" + text_form(pair.y->name) + "　" +
                            std::to_string(pair.pairs.x.size()) + " 組の値から相関係数を求める";
  picture_ = TextTablePicture();
  DrawCorrelationSteps(title, deviation_table(pair.pairs.x, pair.pairs.y), pair_statistics(pair.pairs.x, pair.pairs.y),
                       pair.notes, data.digits, picture_);
  shown.picture = picture_.view();
}

CorrelationMatrix correlation_matrix(const DataSet& data) {
  CorrelationMatrix matrix;
  const std::size_t n = data.series.size();
  matrix.r.assign(n, std::vector<std::optional<double>>(n));
  // Both flags gather over the whole square, so each note appears once at most, however many pairs
  // it concerns.
  bool left_out = false, none = false;
  for (std::size_t i = 0; i < n; ++i) {
    matrix.names.push_back(text_form(data.series[i].name));
    // r of y with x is r of x with y: each pair once.
    for (std::size_t j = i; j < n; ++j) {
      // j starts at i, so the diagonal is worked out like the other cells, and a series without
      // spread has no r even with itself. Three series make six pairs.
      const PairedValues pairs = pair_by_row(data.series[i], data.series[j]);
      left_out = left_out || !pairs.x_only.empty() || !pairs.y_only.empty();
      matrix.r[i][j] = matrix.r[j][i] = pair_statistics(pairs.x, pairs.y).correlation;
      none = none || !matrix.r[i][j];
    }
  }
  if (none) matrix.notes.push_back("−：組になる値がないか、標準偏差が 0 のため、相関係数がありません。");
  if (left_out) matrix.notes.push_back("値の数がそろわない系列の組では、片方の系列にしか値がない行を除いて求めています。");
  return matrix;
}

const ViewDefinition CorrelationListView::kDefinition = {
    "correlations", "相関係数の一覧", "相関係数の一覧…", "Ctrl+Shift+A", false, true, true, {}};

CorrelationListView::CorrelationListView() : TeachingView(kDefinition) {}

void CorrelationListView::draw_figure(const ViewData& data, ShownView& shown) {
  if (data.data->series.size() < 2) {
    shown.note = "相関係数には系列が 2 つ必要です。";
    return;
  }
  matrix_ = correlation_matrix(*data.data);
  picture_ = TextTablePicture();
  DrawCorrelationList(matrix_, data.digits, picture_);
  shown.picture = picture_.view();
}

std::string CorrelationListView::list_text(bool csv) const {
  // A draw with too few series returns before replacing matrix_, which may then still hold older
  // values. The export therefore asks for a picture as well as for data.
  if (!data() || shown().picture.surface == nullptr) return {};
  return table_text(correlation_cells(matrix_, data()->digits), csv);
}

}  // namespace hakohige

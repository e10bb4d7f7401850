#include "views/statistics_view.h"

#include "stats/statistics.h"
#include "stats/statistics_text.h"

namespace hakohige {

const ViewDefinition StatisticsView::kDefinition = {
    "statistics", "統計量の一覧", "統計量の一覧…", "Ctrl+Shift+L", false, true, true, {}};

StatisticsView::StatisticsView() : TeachingView(kDefinition) {}

void StatisticsView::draw_figure(const ViewData& data, ShownView& shown) {
  statistics_.clear();
  for (const Series& series : data.data->series) {
    const SeriesSummary* summary = summary_of(*data.summaries, series.column);
    statistics_.push_back(summary != nullptr ? statistics_of(summary->sorted) : SeriesStatistics{});
  }
  picture_ = StatisticsPicture();
  DrawStatisticsTable(*data.data, statistics_, data.digits, picture_);
  shown.picture = picture_.view();
}

std::string StatisticsView::list_text(bool csv) const {
  if (!data() || shown().picture.surface == nullptr) return {};
  const DataSet& drawn = *data()->data;
  return csv ? statistics_csv(drawn, statistics_, data()->digits) : statistics_tsv(drawn, statistics_, data()->digits);
}

}  // namespace hakohige

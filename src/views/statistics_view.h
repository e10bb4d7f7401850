#pragma once

#include <vector>

#include "figures/statistics_figure.h"
#include "views/teaching_view.h"

namespace hakohige {

// 「統計量の一覧」: one row per series, the thirteen quantities as columns;
// also as tab-separated text for the clipboard and as a CSV file.
class StatisticsView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  StatisticsView();
  std::string list_text(bool csv) const override;
  const StatisticsPicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  StatisticsPicture picture_;
  std::vector<SeriesStatistics> statistics_;  // of the data drawn last, in its order
};

}  // namespace hakohige

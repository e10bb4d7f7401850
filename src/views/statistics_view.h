#pragma once

#include <vector>

#include "figures/statistics_figure.h"
#include "views/teaching_view.h"

namespace hakohige {

// 「統計量の一覧」: one row per series, the thirteen quantities as columns;
// also as tab-separated text for the clipboard and as a CSV file. Where a
// or b of u = a x + b is typed, the series chosen is followed by its
// transform's row, and the rules ū = a x̄ + b, su² = a² sx², su = |a| sx
// are worked out under the table.
class StatisticsView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  StatisticsView();
  std::string list_text(bool csv) const override;
  const StatisticsPicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  StatisticsPicture picture_;
  DataSet listed_;                            // the series drawn last, a transform's under its series
  std::vector<SeriesStatistics> statistics_;  // of those, in their order
};

}  // namespace hakohige

#pragma once

#include <string>

#include "figures/correlation_figures.h"
#include "views/pair_of_series.h"
#include "views/teaching_view.h"

namespace hakohige {

// 「相関係数の求め方」: the table of deviations of the pair chosen (the
// first two series by default), with its sums and means, and s_x, s_y,
// s_xy and r worked out from them. Tall: it scrolls.
class CorrelationStepsView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  CorrelationStepsView();
  const TextTablePicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  TextTablePicture picture_;
};

// r of every two series of the data, each pair read row by row; none
// where a standard deviation is 0 or the two share no row.
CorrelationMatrix correlation_matrix(const DataSet& data);

// 「相関係数の一覧」: r for every two series as a square table; it copies as
// tab-separated text and saves as CSV, as the statistics list does.
class CorrelationListView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  CorrelationListView();
  std::string list_text(bool csv) const override;
  const TextTablePicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  TextTablePicture picture_;
  CorrelationMatrix matrix_;
};

}  // namespace hakohige

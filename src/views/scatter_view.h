#pragma once

#include <string>
#include <string_view>

#include "figures/scatter_figure.h"
#include "views/pair_of_series.h"
#include "views/teaching_view.h"

namespace hakohige {

// What the scatter plot adds to its points, each off until chosen.
struct ScatterExtras {
  bool mean_lines = false;             // x = x̄ and y = ȳ
  bool identity = false;               // y = x
  std::optional<double> slope;         // y = k x
  bool counts = false;                 // the points in each region of those lines
};

// The scatter plot of a pair with the extras, drawn into the picture.
void draw_scatter_view(const SeriesPair& pair, const CellValue& unit, const ScatterExtras& extras, ShownDigits digits,
                       ScatterPicture& picture);

// 「散布図と相関係数」: two series chosen as x and y (the first two by
// default), each transformed as u = a x + b where a or b is typed, the
// mean lines, y = x and y = k x as switches, and the points counted in
// their regions. Its statistics copy as tab-separated text and save as CSV.
class ScatterView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  ScatterView();
  std::string list_text(bool csv) const override;
  const ScatterPicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  ScatterPicture picture_;
  SeriesPair pair_;
  PairStatistics statistics_;
};

}  // namespace hakohige

#pragma once

#include "figures/quartile_figure.h"
#include "views/teaching_view.h"

namespace hakohige {

// 「四分位数の求め方」: how the quartiles of the series chosen were found.
class QuartileView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  QuartileView();
  const QuartilePicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  QuartilePicture picture_;
};

}  // namespace hakohige

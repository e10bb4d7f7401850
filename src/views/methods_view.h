#pragma once

#include "figures/methods_figure.h"
#include "views/teaching_view.h"

namespace hakohige {

// 「四分位数の求め方の違い」: the textbook's quartiles of the series chosen
// beside those a spreadsheet and Tukey's hinges give, and why they differ.
class MethodsView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  MethodsView();
  const MethodsPicture& picture() const { return picture_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  MethodsPicture picture_;
};

}  // namespace hakohige

#pragma once

#include <QFont>
#include <string_view>

#include "canvas/text_fit.h"

namespace hakohige {

// Widths in the figure font as the painter draws it: at a pixel size of the
// em in twips, so that no screen's DPI or hinting enters the decision and
// the window, every export and the printer fit a text alike.
class FigureTextMeasure : public TextMeasure {
 public:
  double width_twips(std::string_view text, double points) const override;
};

// The figure font at a size in points, sized for a painter that draws in
// twips: its pixel size is the em in twips.
QFont figure_font_in_twips(double points);

}  // namespace hakohige

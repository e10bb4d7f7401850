#pragma once

// What the engine asks of the page's JavaScript: the widths of texts in the
// fonts the page shows the figures in.

#include "canvas/text_fit.h"

namespace hakohige::web {

// Widths measured by the browser in the figure fonts (the page sets
// Module.measureText, a canvas's measureText), so that a text fitted to
// its cell fits where the page shows it. Without a page (the engine under
// Node) the figures' own estimate, which is at or above what the gothics
// give.
class PageTextMeasure : public TextMeasure {
 public:
  double width_twips(std::string_view text, double points) const override;
};

}  // namespace hakohige::web

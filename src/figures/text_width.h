#pragma once

#include <string_view>

#include "canvas/picture_sheet.h"

namespace hakohige {

// How wide a text prints, in twips, estimated without the font: the
// figures lay out before anything is painted. A character beyond ASCII
// counts as a full em, a digit or a Latin letter as 0.65 em and a point,
// comma or blank as 0.3, which is at or above what the proportional
// Japanese gothics give, so that texts placed by it do not collide.
double estimated_text_width(std::string_view utf8, double font_size_points);

// The font size, from `largest` down in half points to `smallest`, at which
// the text fits `width` twips; `smallest` when none does.
double fitting_font_size(std::string_view utf8, double width, double largest, double smallest);

}  // namespace hakohige

#pragma once

// 発表用の表示 as the page shows it: the presentation layout for the
// page's viewport and the form's figures drawn anew in it; and the rule
// that keeps the form's sheet choices whole at the page's zoom.

#include <string>

#include "form/form.h"

namespace hakohige::web {

// The layout for a viewport of width × height CSS pixels, as JSON: the
// places of the title, ①②③ and 戻る, the fonts, the title fitted in the
// page's fonts, which stages are usable, the table's and the plot's places
// with their SVG, and the columns (to tell which series a point is over).
std::string presentation_json(const Form1& form, double width, double height);

}  // namespace hakohige::web

namespace hakohige::web {

// The sheet choices fitted to the form's zoom (option_captions.h), with
// indicator_pixels on the screen for the radio circle and its gaps: per
// option its caption, its font in screen pixels and its place in twips.
std::string option_captions_json(double zoom, double indicator_pixels);

}  // namespace hakohige::web

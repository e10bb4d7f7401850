#include "page_text.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "canvas/picture_sheet.h"
#include "figures/text_width.h"

namespace {

// The advance of text at a font size of em pixels, or -1 when the page
// measures none.
EM_JS(double, page_text_width, (const char* text, int length, double em), {
  const measure = Module["measureText"];
  return typeof measure === "function" ? measure(UTF8ToString(text, length), em) : -1;
});

}  // namespace

namespace hakohige::web {

double PageTextMeasure::width_twips(std::string_view text, double points) const {
  // As the desktop measures: at a font whose em is the em in twips, so that
  // the width comes in twips and no hinting of a small size enters.
  const double em = std::max(1.0, static_cast<double>(std::lround(points_to_twips(points))));
  const double width = page_text_width(text.data(), static_cast<int>(text.size()), em);
  return width >= 0 ? width : estimated_text_width(text, points);
}

}  // namespace hakohige::web

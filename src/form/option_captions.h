#pragma once

// The sheet choices' captions at a zoom, the same in every edition: never
// cut. Where the form's zoom leaves a caption too little room, it takes
// what it needs at a legible size from the green space up to the table
// (the buttons widen); where even that is too little, the captions shorten
// to what tells them apart (「１」 for 「データ１」), while the sheet list
// beside them names the chosen sheet in full.

#include <array>
#include <string>

#include "canvas/text_fit.h"
#include "form/form_layout.h"

namespace hakohige {

// The smallest font a caption is shown in, in pixels of the screen.
inline constexpr double kLegibleCaptionPixels = 9;

struct OptionCaption {
  std::string Text;   // the sheet's name, or the part that tells it from the others
  double FontPixels;  // on the screen
  FormPlace Place;    // in twips of the form, as the other controls' places
  bool operator==(const OptionCaption&) const = default;
};

// The six captions at a zoom (screen pixels per form pixel), measured by
// the edition's own fonts (a size in points of the screen, the width in
// twips of the screen: 15 to a pixel), with indicator_pixels on the screen
// for the radio circle and the gaps either side of the caption.
std::array<OptionCaption, kSheetNames.size()> fit_option_captions(const TextMeasure& measure, double zoom,
                                                                  double indicator_pixels);

// The room the captions may take, in twips of the form: from the first
// button's left edge to a gap short of the table, the buttons a gap apart.
struct OptionRoom {
  double Left;
  double Right;
  double Gap;
};
OptionRoom option_room();

// What tells a caption apart from the others that begin as it does:
// 「１」 of 「データ１」; the whole caption where none begins so.
std::string distinguishing_part(std::size_t index);

}  // namespace hakohige

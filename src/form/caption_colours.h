#pragma once

// The colours of the buttons' captions in both editions, and the contrast
// they keep: a disabled caption (② and ③ before their turn) is grey enough
// to read as not yet usable beside the black of an enabled one, and dark
// enough to be read on a projector, 3:1 at least against its face.

#include "canvas/surface.h"

namespace hakohige {

// The faces captions stand on: the window's button face (Qt's default
// palette) and the light end of the page's gradient.
inline constexpr Colour kButtonFace = Colour::rgb(0xef, 0xef, 0xef);
inline constexpr Colour kButtonFaceLight = Colour::rgb(0xfd, 0xfd, 0xfd);
inline constexpr Colour kEnabledCaption = Colour::rgb(0x00, 0x00, 0x00);
inline constexpr Colour kDisabledCaption = Colour::rgb(0x76, 0x76, 0x76);
// A disabled button's face: flat, without the raised gradient.
inline constexpr Colour kDisabledFace = Colour::rgb(0xf4, 0xf4, 0xf4);

// The relative luminance of an sRGB colour and the contrast ratio of two,
// (L1 + 0.05) / (L2 + 0.05) with the lighter first, as WCAG 2 defines them.
double relative_luminance(Colour colour);
double contrast_ratio(Colour a, Colour b);

}  // namespace hakohige

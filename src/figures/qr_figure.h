#pragma once

#include <cstdint>
#include <span>

#include "canvas/picture_view.h"
#include "canvas/surface.h"

namespace hakohige {

// A QR code as the figures draw it: dark modules on white, with the quiet
// zone round it that a reader needs to find the code.
struct QrPicture {
  QrPicture();

  Surface surface;
  ElementArray<RectElement> Modules;  // each a run of dark modules along a row

  PictureView view() const { return {&surface, {&Modules}}; }
};

// Modules of 4 pixels at 96 DPI: whole pixels, so that every edge falls on
// a pixel of the screen or the PNG and no module blurs.
inline constexpr float kQrModuleTwips = 60;
// Light modules round the code, as the code's standard asks.
inline constexpr int kQrQuietModules = 4;

// Draws a code of size × size modules (dark: row by row, 1 for a dark
// module) into the picture, whose surface takes the code's size.
void DrawQrCode(int size, std::span<const std::uint8_t> dark, QrPicture& picture,
                float module_twips = kQrModuleTwips);

}  // namespace hakohige

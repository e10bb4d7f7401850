#pragma once

#include <variant>
#include <vector>

#include "canvas/surface.h"

namespace hakohige {

// One array of elements of a surface, as the painter walks them.
using Layer = std::variant<const ElementArray<LineElement>*, const ElementArray<RectElement>*,
                           const ElementArray<MarkElement>*>;

// A surface together with its element arrays, bottom layer first. This is
// all a renderer needs to paint it.
struct PictureView {
  const Surface* surface = nullptr;
  std::vector<Layer> layers;  // bottom first
};

}  // namespace hakohige

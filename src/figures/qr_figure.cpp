#include "figures/qr_figure.h"

namespace hakohige {

QrPicture::QrPicture() : surface(0, 0, 9, Colour::window_background()) {
  Modules[0].Visible = false;
  Modules[0].Opaque = true;
  Modules[0].FillColor = Colour::window_text();
}

void DrawQrCode(int size, std::span<const std::uint8_t> dark, QrPicture& picture, float module_twips) {
  picture = QrPicture();
  const float side = static_cast<float>(size + 2 * kQrQuietModules) * module_twips;
  picture.surface.set_inner_size(side, side);
  if (size <= 0 || dark.size() < static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) return;
  // A run of dark modules is one rectangle: fewer elements, and no seam
  // between neighbours where a renderer antialiases their edges.
  int index = 0;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size;) {
      if (dark[static_cast<std::size_t>(row * size + column)] == 0) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < size && dark[static_cast<std::size_t>(row * size + column)] != 0) ++column;
      if (++index >= picture.Modules.size()) picture.Modules.create(index);
      RectElement& run = picture.Modules[index];
      run.Left = static_cast<float>(start + kQrQuietModules) * module_twips;
      run.Top = static_cast<float>(row + kQrQuietModules) * module_twips;
      run.Width = static_cast<float>(column - start) * module_twips;
      run.Height = module_twips;
      run.Visible = true;
    }
  }
}

}  // namespace hakohige

#include "figures/qr_figure.h"

#include <gtest/gtest.h>

#include <vector>

namespace hakohige {
namespace {

// The modules the rectangles cover, read back: exactly the dark ones,
// each once, inside the quiet zone.
TEST(QrFigure, RunsCoverTheDarkModulesAndNothingElse) {
  const int size = 5;
  const std::vector<std::uint8_t> dark = {1, 1, 1, 0, 1,  //
                                          0, 0, 0, 0, 0,  //
                                          1, 0, 1, 0, 1,  //
                                          0, 1, 1, 1, 1,  //
                                          1, 1, 1, 1, 1};
  QrPicture picture;
  DrawQrCode(size, dark, picture);
  EXPECT_EQ(picture.surface.ScaleWidth(), 13 * kQrModuleTwips);
  EXPECT_EQ(picture.surface.ScaleHeight(), 13 * kQrModuleTwips);
  std::vector<int> covered(dark.size(), 0);
  int runs = 0;
  for (int i = 1; i < picture.Modules.size(); ++i) {
    const RectElement& run = picture.Modules[i];
    ASSERT_TRUE(run.Visible);
    ++runs;
    EXPECT_EQ(run.Height, kQrModuleTwips);
    const int row = static_cast<int>(run.Top / kQrModuleTwips) - kQrQuietModules;
    const int first = static_cast<int>(run.Left / kQrModuleTwips) - kQrQuietModules;
    const int count = static_cast<int>(run.Width / kQrModuleTwips);
    for (int c = first; c < first + count; ++c) ++covered.at(static_cast<std::size_t>(row * size + c));
  }
  EXPECT_EQ(runs, 7);
  for (std::size_t i = 0; i < dark.size(); ++i) EXPECT_EQ(covered[i], dark[i]) << "module " << i;
  EXPECT_FALSE(picture.Modules[0].Visible);
}

}  // namespace
}  // namespace hakohige

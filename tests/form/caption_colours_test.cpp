#include "form/caption_colours.h"

#include <gtest/gtest.h>

namespace hakohige {
namespace {

TEST(CaptionColoursTest, ContrastRatioAsWcagComputesIt) {
  struct Case {
    Colour a, b;
    double ratio;
  };
  // Published pairs: black on white, the grey that just passes 4.5:1 on
  // white, and the old disabled grey of both editions on their faces.
  const Case cases[] = {
      {Colour::rgb(0, 0, 0), Colour::rgb(255, 255, 255), 21.0},
      {Colour::rgb(255, 255, 255), Colour::rgb(0, 0, 0), 21.0},
      {Colour::rgb(0x76, 0x76, 0x76), Colour::rgb(255, 255, 255), 4.54},
      {Colour::rgb(0xa0, 0xa0, 0xa0), Colour::rgb(0xef, 0xef, 0xef), 2.27},
      {Colour::rgb(0x80, 0x80, 0x80), Colour::rgb(0x80, 0x80, 0x80), 1.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.005);
}

TEST(CaptionColoursTest, DisabledCaptionsReadOnEveryFaceAndStillLookDisabled) {
  for (const Colour face : {kButtonFace, kButtonFaceLight, kDisabledFace}) {
    EXPECT_GE(contrast_ratio(kDisabledCaption, face), 3.0);
    EXPECT_GE(contrast_ratio(kEnabledCaption, face), 7.0);
  }
  // Far from the enabled black: grey, not a second black.
  EXPECT_GE(contrast_ratio(kDisabledCaption, kEnabledCaption), 3.0);
  EXPECT_NE(kDisabledFace, kButtonFace);
}

}  // namespace
}  // namespace hakohige

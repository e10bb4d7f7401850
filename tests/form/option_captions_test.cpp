#include "form/option_captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "canvas/picture_sheet.h"

namespace hakohige {
namespace {

// A gothic's widths: a full em beyond ASCII, 0.6 for the rest.
class GothicMeasure : public TextMeasure {
 public:
  double width_twips(std::string_view text, double points) const override {
    double ems = 0;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) ems += 0.6;
      else if ((byte & 0xC0) != 0x80) ems += 1;
    }
    return ems * points * kTwipsPerPoint;
  }
};

// The form's zoom in a window of that client size, as the window and the
// page fit it: the whole form, proportions kept.
double zoom_for(double width, double height) {
  return std::min(width / twips_to_pixels(kFormClientWidth), height / twips_to_pixels(kFormClientHeight));
}

bool overlaps(const FormPlace& a, const FormPlace& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

TEST(OptionCaptionsTest, NoCaptionIsCutAtTheScreensOfAClass) {
  struct Screen {
    double width, height;
  };
  // The projector, the Chromebook, a full-HD screen, and the window's
  // smallest zoom; a radio circle and its gaps of 17 pixels at zoom 1.
  for (const Screen screen : {Screen{1024, 768}, Screen{1366, 768}, Screen{1920, 1080}, Screen{678, 347}}) {
    const double zoom = screen.width == 678 ? 0.5 : zoom_for(screen.width, screen.height);
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const double indicator = 17 * zoom;
    const GothicMeasure measure;
    const auto captions = fit_option_captions(measure, zoom, indicator);
    for (std::size_t i = 0; i < captions.size(); ++i) {
      const OptionCaption& c = captions[i];
      SCOPED_TRACE(c.Text);
      EXPECT_TRUE(c.Text == kSheetNames[i] || c.Text == distinguishing_part(i));
      EXPECT_GE(c.FontPixels, kLegibleCaptionPixels);
      const double shown = measure.width_twips(c.Text, c.FontPixels * 0.75) / pixels_to_twips(1) + indicator;
      EXPECT_LE(shown, twips_to_pixels(c.Place.Width) * zoom + 1e-9);
      // In the green space between the stage buttons and the table, clear
      // of every other control and of each other.
      EXPECT_GE(c.Place.Left, form_control("Option1(0)").Place.Left);
      EXPECT_LE(c.Place.Left + c.Place.Width, kPicture2Place.Left);
      for (const ControlLayout& other : kFormControls) {
        if (other.Kind == ControlKind::OptionButton) continue;
        EXPECT_FALSE(overlaps(c.Place, other.Place)) << other.Name;
      }
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(c.Place, captions[j].Place)) << j;
    }
  }
}

TEST(OptionCaptionsTest, TheFormStaysAsItIsWhereItsCaptionsFit) {
  const auto captions = fit_option_captions(GothicMeasure(), 1, 17);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const ControlLayout& form = (&form_control("Option1(0)"))[i];
    EXPECT_EQ(captions[i], (OptionCaption{kSheetNames[i], 12, form.Place})) << i;
  }
}

TEST(OptionCaptionsTest, WiderFirstThenShorterAtALegibleSize) {
  // The projector's zoom: the captions at 9 pixels, the buttons wider.
  const auto projector = fit_option_captions(GothicMeasure(), zoom_for(1024, 768), 13);
  EXPECT_EQ(projector[1].Text, "データ１");
  EXPECT_DOUBLE_EQ(projector[1].FontPixels, 12 * zoom_for(1024, 768));  // 9 points at that zoom, 9.1 pixels
  EXPECT_GT(projector[1].Place.Width, form_control("Option1(1)").Place.Width);
  // Too little room for that: only what tells them apart.
  const auto small = fit_option_captions(GothicMeasure(), 0.5, 20);
  const char* shortened[] = {"サンプル", "１", "２", "３", "４", "５"};
  for (std::size_t i = 0; i < small.size(); ++i) EXPECT_EQ(small[i].Text, shortened[i]) << i;
}

}  // namespace
}  // namespace hakohige

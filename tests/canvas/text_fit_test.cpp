#include "canvas/text_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "canvas/surface.h"
#include "core/cell_value.h"

namespace hakohige {
namespace {

// Every character, ASCII or not, is as wide as its size in points × 10 twips.
class EvenMeasure : public TextMeasure {
 public:
  double width_twips(std::string_view text, double points) const override {
    return static_cast<double>(utf8_length(text)) * points * 10;
  }
};

TEST(FitText, FitsShrinksStepByStepThenCuts) {
  const EvenMeasure measure;
  const struct {
    const char* text;
    double points, width;
    FittedText expected;
  } cases[] = {
      {" 100 ", 10, 400, {" 100 ", 10, false}},            // the blank at the end takes no room
      {"6554.5", 14.25, 855, {"6554.5", 14.25, false}},     // exactly as wide as the room
      {"6554.5", 14.25, 800, {"6554.5", 12.75, false}},     // 13.5 × 60 = 810, 12.75 × 60 = 765
      {"福岡県福岡市", 12.25, 540, {"福岡県福岡市", 8.5, false}},  // 9.25 × 60 = 555, 8.5 × 60 = 510
      {"福岡県福岡市", 12.25, 400, {"福岡県福…", 8, true}},  // at 8 pt 6 characters need 480
      {"100001", 14.25, 50, {"…", 8, true}},                // not even one character and the ellipsis
      {"abc", 6, 10, {"…", 6, true}},                       // already below the smallest: only cut
      {"", 14.25, 0, {"", 14.25, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const FittedText fitted = fit_text(measure, c.text, c.points, c.width);
    EXPECT_EQ(fitted.Text, c.expected.Text);
    EXPECT_DOUBLE_EQ(fitted.FontSize, c.expected.FontSize);
    EXPECT_EQ(fitted.Cut, c.expected.Cut);
  }
}

// A cut text is shown whole in the tooltip over it; one that fits needs none.
TEST(FitText, TheCutTextUnderAPointIsTheWholeText) {
  const EvenMeasure measure;
  Surface surface(3000, 1000, 10, Colour::window_background());
  surface.PrintWidth = 300;
  surface.CurrentX = 100;
  surface.Print("ABCDEFG");  // 700 twips at 10 pt, 560 at 8: cut
  surface.CurrentX = 1000;
  surface.CurrentY = 0;
  surface.Print("AB");
  surface.PrintWidth = 0;
  surface.CurrentX = 2000;
  surface.CurrentY = 0;
  surface.Print("HIJKLMNOPQRSTU");  // no room given: never cut
  EXPECT_EQ(cut_text_at(measure, surface, 150, 50), "ABCDEFG");
  EXPECT_EQ(cut_text_at(measure, surface, 399, 199), "ABCDEFG");
  EXPECT_EQ(cut_text_at(measure, surface, 400, 50), "");  // right of its room
  EXPECT_EQ(cut_text_at(measure, surface, 150, 200), "");  // below its line
  EXPECT_EQ(cut_text_at(measure, surface, 1050, 50), "");
  EXPECT_EQ(cut_text_at(measure, surface, 2050, 50), "");
}

}  // namespace
}  // namespace hakohige

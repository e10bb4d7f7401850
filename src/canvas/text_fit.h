#pragma once

// Fitting a text into the space its cell leaves, the same in every edition:
// the decision is made here, from widths that each renderer measures in its
// own fonts.

#include <string>
#include <string_view>

namespace hakohige {

class Surface;

// Measures text as a renderer draws it in the figure font.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The advance of text at a size in points, in twips.
  virtual double width_twips(std::string_view text, double points) const = 0;
};

// The smallest size a text shrinks to before it is cut, at a zoom of 1.
inline constexpr double kSmallestFittedPoints = 8;
// Each step of shrinking: one pixel of em at 96 DPI.
inline constexpr double kFitStepPoints = 0.75;

struct FittedText {
  std::string Text;  // the text whole, or its head with "…"
  double FontSize;   // points
  bool Cut;          // whether part of the text is left out
  bool operator==(const FittedText&) const = default;
};

// The text at its own size when it fits width (in twips; blanks at its end
// do not count); else at the first smaller size, step by step, at which it
// fits; else at the smallest size its longest head that fits with "…". A
// text already smaller than the smallest size only gets cut.
FittedText fit_text(const TextMeasure& measure, std::string_view text, double points, double width,
                    double smallest = kSmallestFittedPoints);

// The whole text of the printed text under (x, y), twips of the surface,
// when it is shown cut; empty when none is, so that a tooltip can show it.
std::string cut_text_at(const TextMeasure& measure, const Surface& surface, double x, double y);

}  // namespace hakohige

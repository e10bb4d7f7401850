#pragma once

// The writing of SVG text: numbers, colours, escaped texts, and shapes that
// cover whole pixels as Qt's unsmoothed painter covers them.

#include <string>
#include <string_view>

#include "canvas/surface.h"

namespace hakohige::svg {

// Up to three decimals, no trailing zeros: "12", "16.333", "-0.5".
std::string number(double value);

// "#rrggbb"; a role colour must be resolved before.
std::string colour(Colour rgb);

// Text content or an attribute value: &, <, > and " escaped, characters that
// XML cannot hold dropped.
std::string escaped(std::string_view utf8);

// A pixel span [first, last) on one axis.
struct Span {
  long first = 0, last = 0;
  bool empty() const { return last <= first; }
};

// The pixels an unsmoothed fill of [low, high] (pixels, either order) covers:
// those whose centre lies above low and at or below high.
Span covered(double low, double high);

// How fills are written: each a rect, or each run of fills of one colour
// one path of their rectangles, the same pixels in fewer elements (what a
// browser parses, styles and lays out for each answer of the page).
enum class Fills { Rects, Paths };

class Document {
 public:
  explicit Document(double width, double height, Fills fills = Fills::Rects);
  std::string finish();

  // What follows the fills written so far.
  std::string& out() {
    end_run();
    return out_;
  }
  // A filled rectangle on the pixel grid.
  void fill(long left, long top, long width, long height, const std::string& colour);
  void fill(Span x, Span y, const std::string& colour) { fill(x.first, y.first, x.last - x.first, y.last - y.first, colour); }
  // A filled rectangle as a rect whatever the fills: where lines overlap
  // at a corner, a browser smooths a path's corner otherwise.
  void rect(long left, long top, long width, long height, const std::string& colour);

 private:
  void end_run();

  std::string out_;
  Fills fills_;
  std::string run_colour_, run_;  // the path of the fills of one colour in a row
};

}  // namespace hakohige::svg

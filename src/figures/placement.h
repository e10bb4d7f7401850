#pragma once

// What the teaching views share to place their elements and texts.

#include <string_view>

#include "canvas/surface.h"

namespace hakohige {

// A shown line between two points given in double precision, set in single.
inline LineElement line_between(double x1, double y1, double x2, double y2, int width = 1,
                                LineStyle style = LineStyle::Solid) {
  return {single(x1), single(y1), single(x2), single(y2), true, width, style};
}

// Prints a text with its top-left corner at (x, y).
inline void print_at(Surface& surface, double x, double y, std::string_view text) {
  surface.CurrentX = single(x);
  surface.CurrentY = single(y);
  surface.Print(text);
}

// Fills an element array from its first item on, as a figure places its
// elements one after the other; items are created when first needed, and
// those an earlier, larger figure left are hidden by hide_rest().
template <typename Element>
class ElementSlots {
 public:
  explicit ElementSlots(ElementArray<Element>& array) : array_(array) {}

  Element& place(const Element& element) {
    if (!array_.exists(next_)) array_.create(next_);
    Element& item = array_[next_++];
    item = element;
    item.Visible = true;
    return item;
  }

  void hide_rest() {
    for (int i = next_; i < array_.size(); ++i) {
      if (array_.exists(i)) array_[i].Visible = false;
    }
  }

  int placed() const { return next_; }

 private:
  ElementArray<Element>& array_;
  int next_ = 0;
};

}  // namespace hakohige

#pragma once

#include "canvas/surface.h"

namespace hakohige {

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

#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_value.h"

namespace hakohige {

// A colour either given as RGB or named by its system role, which the
// renderer resolves to the fixed light colours figures are painted in.
struct Colour {
  enum class Role { Rgb, WindowBackground, WindowText };
  Role role = Role::Rgb;
  std::uint8_t red = 0, green = 0, blue = 0;

  static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {Role::Rgb, r, g, b}; }
  static constexpr Colour window_background() { return {Role::WindowBackground, 0, 0, 0}; }
  static constexpr Colour window_text() { return {Role::WindowText, 0, 0, 0}; }
  bool operator==(const Colour&) const = default;
};

// The colours every figure is painted in, by every renderer: the roles as a
// light desktop has them, fixed, so that a dark colour scheme turns neither
// the table dark nor the plot's ink grey; the sunken frame's four shades are
// the greys of Qt's default palette.
struct FigurePalette {
  Colour window_background = Colour::rgb(0xff, 0xff, 0xff);
  Colour window_text = Colour::rgb(0x00, 0x00, 0x00);
  Colour frame_dark = Colour::rgb(0x9f, 0x9f, 0x9f);
  Colour frame_light = Colour::rgb(0xff, 0xff, 0xff);
  Colour frame_shadow = Colour::rgb(0x76, 0x76, 0x76);
  Colour frame_midlight = Colour::rgb(0xca, 0xca, 0xca);
};

enum class LineStyle { Solid, Dotted };

// A windowless straight line between two points, in twips of its surface.
struct LineElement {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Visible = true;
  int BorderWidth = 1;  // pixels
  LineStyle BorderStyle = LineStyle::Solid;
  bool operator==(const LineElement&) const = default;
};

// A windowless axis-parallel rectangle; an opaque one hides what lies
// beneath it with the window-background colour, a filled one (a histogram
// bar) with its fill colour. The outline is always in the text colour.
struct RectElement {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Opaque = true;
  std::optional<Colour> FillColor = std::nullopt;  // the inside instead of the background
  bool operator==(const RectElement&) const = default;
};

// A small mark centred on a point: a circle (an outlier), a plus sign (a
// mean) or a filled dot (a value of a dot plot). Size is the mark's width
// and height, in twips.
struct MarkElement {
  enum class Shape { Circle, Plus, Dot };
  float X = 0, Y = 0;
  float Size = 150;
  Shape MarkShape = Shape::Circle;
  bool Visible = true;
  int BorderWidth = 1;  // pixels
  std::optional<Colour> Ink = std::nullopt;  // instead of the text colour
  bool operator==(const MarkElement&) const = default;
};

// An indexed array of like elements. Element 0 comes from the form; item i
// created at run time starts as a copy of element 0's current settings,
// hidden. Within an array a higher index lies on top.
template <typename Element>
class ElementArray {
 public:
  explicit ElementArray(Element first = {}) : items_{first}, created_{true} {}

  void create(int i) {
    const auto at = static_cast<std::size_t>(i);
    if (i <= 0 || (at < created_.size() && created_[at])) throw std::logic_error("element already exists");
    if (at >= items_.size()) {
      items_.resize(at + 1);
      created_.resize(at + 1, false);
    }
    items_[at] = items_[0];
    items_[at].Visible = false;
    created_[at] = true;
  }

  bool exists(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < created_.size() && created_[static_cast<std::size_t>(i)];
  }
  Element& operator[](int i) { return items_.at(checked(i)); }
  const Element& operator[](int i) const { return items_.at(checked(i)); }
  int size() const { return static_cast<int>(items_.size()); }  // one past the highest index
  bool operator==(const ElementArray&) const = default;

 private:
  std::size_t checked(int i) const {
    if (!exists(i)) throw std::out_of_range("no such element");
    return static_cast<std::size_t>(i);
  }
  std::vector<Element> items_;
  std::vector<bool> created_;
};

// One text printed onto a surface, kept as text so that every export
// renders it sharply.
struct PrintedText {
  float X = 0, Y = 0;   // top-left corner, twips
  float FontSize = 0;   // points
  std::string Text;     // UTF-8
  // The space the text has before the next cell, twips; 0 for any. A text
  // too wide for it is drawn smaller or cut (see text_fit.h), never over
  // the next cell.
  float Width = 0;
  // X is the right end instead, where the renderer's own measure of the
  // text puts it: numbers in a column line up on their last digit.
  bool RightAligned = false;
  bool operator==(const PrintedText&) const = default;
};

// A drawing surface with persistent drawing: its printed texts lie beneath
// all elements placed on it. Sizes are of the inner area, in twips.
class Surface {
 public:
  Surface(float scale_width, float scale_height, float font_size, Colour background)
      : FontSize(font_size), Background(background), scale_width_(scale_width), scale_height_(scale_height) {}

  bool Visible = true;
  float CurrentX = 0, CurrentY = 0;
  float FontSize;
  Colour Background;
  Colour ForeColor = Colour::window_text();
  // The space each text printed next has (PrintedText::Width); 0 for any.
  float PrintWidth = 0;
  // Whether each text printed next ends at CurrentX (PrintedText::RightAligned).
  bool PrintRightAligned = false;

  float ScaleWidth() const { return scale_width_; }
  float ScaleHeight() const { return scale_height_; }
  // The window sets the inner size that its frame leaves.
  void set_inner_size(float width, float height) { scale_width_ = width, scale_height_ = height; }

  // Erases all printed text; elements stay. The next text starts top-left.
  void Cls();

  // Prints the text form of a value at (CurrentX, CurrentY). A number that
  // is not negative gets one blank before it, and every number one after.
  void Print(const CellValue& value);
  void Print(double number);
  void Print(std::string_view text);

  const std::vector<PrintedText>& texts() const { return texts_; }
  bool operator==(const Surface&) const = default;

 private:
  std::vector<PrintedText> texts_;
  float scale_width_, scale_height_;
};

// Rounding of a double-precision position to the single precision that
// surfaces and elements store.
inline float single(double v) { return static_cast<float>(v); }

}  // namespace hakohige

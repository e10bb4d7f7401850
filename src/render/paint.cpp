#include "render/paint.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPen>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <variant>

#include "render/text_measure.h"

namespace hakohige {

namespace {

// Dotted lines: one pixel on, two off, in units of the line's width.
constexpr int kDotOn = 1, kDotOff = 2;

bool finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Elements are drawn in device pixels: every edge on a pixel boundary and
// every width a whole number of pixels, at least one, so that lines of one
// width look alike at any scale and device pixel ratio.
class ElementPainter {
 public:
  ElementPainter(QPainter& painter, const QPalette& palette, double logical_dpi)
      : painter_(painter),
        palette_(palette),
        to_device_(painter.deviceTransform()),
        ink_(resolve_colour(Colour::window_text(), palette)),
        fill_(resolve_colour(Colour::window_background(), palette)),
        pixel_(pixels_to_twips(1, logical_dpi)) {
    saved_world_ = painter_.worldTransform();
    // World × (redirection × hidpi) = device; this world makes it the identity.
    painter_.setWorldTransform(to_device_.inverted() * saved_world_);
  }
  ~ElementPainter() { painter_.setWorldTransform(saved_world_); }
  ElementPainter(const ElementPainter&) = delete;
  ElementPainter& operator=(const ElementPainter&) = delete;

  void operator()(const ElementArray<LineElement>* lines) { each(*lines, [this](const LineElement& e) { draw(e); }); }
  void operator()(const ElementArray<RectElement>* rects) { each(*rects, [this](const RectElement& e) { draw(e); }); }
  void operator()(const ElementArray<MarkElement>* marks) { each(*marks, [this](const MarkElement& e) { draw(e); }); }

 private:
  // Higher indices are drawn later, so they lie on top.
  template <typename Element, typename Draw>
  void each(const ElementArray<Element>& array, Draw draw) {
    for (int i = 0; i < array.size(); ++i) {
      if (array.exists(i) && array[i].Visible) draw(array[i]);
    }
  }

  // A width of so many picture pixels, in device pixels across x or y.
  int width_x(int pixels) const { return device_pixel_width(pixels * pixel_ * std::abs(to_device_.m11())); }
  int width_y(int pixels) const { return device_pixel_width(pixels * pixel_ * std::abs(to_device_.m22())); }

  QPointF device(double x, double y) const { return to_device_.map(QPointF(x, y)); }

  void fill(int left, int top, int right, int bottom, const QColor& colour) {
    if (right > left && bottom > top) painter_.fillRect(QRect(left, top, right - left, bottom - top), colour);
  }

  // A run of whole pixels from..to along one axis, solid or dotted from its
  // start; across it, [across, across + width).
  void run(int from, int to, int across, int width, bool dotted, bool horizontal) {
    const int step = dotted ? (kDotOn + kDotOff) * width : to - from;
    const int on = dotted ? kDotOn * width : to - from;
    for (int a = from; a < to && step > 0; a += step) {
      const int b = std::min(to, a + on);
      if (horizontal) {
        fill(a, across, b, across + width, ink_);
      } else {
        fill(across, a, across + width, b, ink_);
      }
    }
  }

  void draw(const LineElement& line) {
    if (!finite({line.X1, line.Y1, line.X2, line.Y2})) return;
    const int pixels = std::max(1, line.BorderWidth);
    const bool dotted = line.BorderStyle == LineStyle::Dotted;
    const QPointF p1 = device(line.X1, line.Y1), p2 = device(line.X2, line.Y2);
    if (line.Y1 == line.Y2) {
      const int width = width_y(pixels);
      const int a = device_pixel_edge(p1.x()), b = device_pixel_edge(p2.x());
      run(std::min(a, b), std::max(a, b), device_pixel_edge(p1.y() - width / 2.0), width, dotted, true);
    } else if (line.X1 == line.X2) {
      const int width = width_x(pixels);
      const int a = device_pixel_edge(p1.y()), b = device_pixel_edge(p2.y());
      run(std::min(a, b), std::max(a, b), device_pixel_edge(p1.x() - width / 2.0), width, dotted, false);
    } else {
      QPen p(ink_, width_x(pixels));
      p.setCapStyle(Qt::FlatCap);
      if (dotted) p.setDashPattern({kDotOn, kDotOff});
      painter_.setPen(p);
      painter_.setRenderHint(QPainter::Antialiasing, false);
      painter_.drawLine(QLineF(p1, p2));
    }
  }

  // The outline lies inside the rectangle's bounds; a rectangle too thin for
  // two outlines is all outline.
  void draw(const RectElement& rect) {
    if (!finite({rect.Left, rect.Top, rect.Width, rect.Height})) return;
    const QRectF bounds = to_device_.mapRect(QRectF(rect.Left, rect.Top, rect.Width, rect.Height).normalized());
    const int left = device_pixel_edge(bounds.left()), right = device_pixel_edge(bounds.right());
    const int top = device_pixel_edge(bounds.top()), bottom = device_pixel_edge(bounds.bottom());
    const int wx = width_x(1), wy = width_y(1);
    if (right - left < 2 * wx || bottom - top < 2 * wy) {
      fill(left, top, std::max(right, left + wx), std::max(bottom, top + wy), ink_);
      return;
    }
    const QColor inside = rect.FillColor ? resolve_colour(*rect.FillColor, palette_) : fill_;
    if (rect.FillColor && inside == ink_) {
      fill(left, top, right, bottom, ink_);  // filled with ink, the outline is the inside (a QR code's module)
      return;
    }
    if (rect.FillColor) {
      fill(left, top, right, bottom, inside);
    } else if (rect.Opaque) {
      fill(left, top, right, bottom, fill_);
    }
    fill(left, top, right, top + wy, ink_);
    fill(left, bottom - wy, right, bottom, ink_);
    fill(left, top, left + wx, bottom, ink_);
    fill(right - wx, top, right, bottom, ink_);
  }

  void draw(const MarkElement& mark) {
    if (!finite({mark.X, mark.Y, mark.Size})) return;
    if (mark.Ink) {
      // In its own ink, and back to the text's after.
      const QColor text = ink_;
      ink_ = resolve_colour(*mark.Ink, palette_);
      MarkElement inked = mark;
      inked.Ink.reset();
      draw(inked);
      ink_ = text;
      return;
    }
    const double half = std::abs(mark.Size) / 2;
    if (mark.MarkShape == MarkElement::Shape::Dot) {
      const double r = half * std::abs(to_device_.m11());
      painter_.setRenderHint(QPainter::Antialiasing, true);
      painter_.setPen(Qt::NoPen);
      painter_.setBrush(ink_);
      painter_.drawEllipse(device(mark.X, mark.Y), r, r);
      return;
    }
    const int pixels = std::max(1, mark.BorderWidth);
    if (mark.MarkShape == MarkElement::Shape::Circle) {
      const QPointF centre = device(mark.X, mark.Y);
      const int width = width_x(pixels);
      // The pen is centred on the path; keep the ink within Size.
      const double r = std::max(0.0, half * std::abs(to_device_.m11()) - width / 2.0);
      QPen p(ink_, width);
      painter_.setPen(p);
      painter_.setBrush(Qt::NoBrush);
      // Aliased, so that the ring is as black as the whisker it sits on.
      painter_.setRenderHint(QPainter::Antialiasing, false);
      painter_.drawEllipse(centre, r, r);
      return;
    }
    // A plus of an odd number of pixels has a middle row and column.
    const float x = mark.X, y = mark.Y, h = static_cast<float>(half);
    draw(LineElement{x - h, y, x + h, y, true, pixels, LineStyle::Solid});
    draw(LineElement{x, y - h, x, y + h, true, pixels, LineStyle::Solid});
  }

  QPainter& painter_;
  const QPalette& palette_;
  QTransform to_device_, saved_world_;
  QColor ink_, fill_;
  double pixel_;  // one picture pixel, in twips
};

void paint_texts(QPainter& painter, const Surface& surface, const QPalette& palette) {
  painter.setPen(resolve_colour(surface.ForeColor, palette));
  const FigureTextMeasure measure;
  for (const PrintedText& text : surface.texts()) {
    if (text.Text.empty() || !finite({text.X, text.Y}) || !(text.FontSize > 0)) continue;
    const FittedText fitted = text.Width > 0 ? fit_text(measure, text.Text, text.FontSize, text.Width)
                                             : FittedText{text.Text, text.FontSize, false};
    painter.setFont(figure_font_in_twips(fitted.FontSize));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString shown = QString::fromStdString(fitted.Text);
    const double left = text.RightAligned ? text.X - metrics.horizontalAdvance(shown) : text.X;
    painter.drawText(QPointF(left, text.Y + metrics.ascent()), shown);
  }
}

}  // namespace

const QPalette& figure_palette() {
  static const QPalette palette = [] {
    const FigurePalette colours;
    const auto qt = [](Colour c) { return QColor(c.red, c.green, c.blue); };
    QPalette p;
    p.setColor(QPalette::Base, qt(colours.window_background));
    p.setColor(QPalette::Text, qt(colours.window_text));
    p.setColor(QPalette::Window, qt(colours.window_background));
    p.setColor(QPalette::WindowText, qt(colours.window_text));
    p.setColor(QPalette::Dark, qt(colours.frame_dark));
    p.setColor(QPalette::Shadow, qt(colours.frame_shadow));
    p.setColor(QPalette::Light, qt(colours.frame_light));
    p.setColor(QPalette::Midlight, qt(colours.frame_midlight));
    return p;
  }();
  return palette;
}

QColor resolve_colour(Colour colour, const QPalette& palette) {
  switch (colour.role) {
    case Colour::Role::WindowBackground:
      return palette.color(QPalette::Active, QPalette::Base);
    case Colour::Role::WindowText:
      return palette.color(QPalette::Active, QPalette::Text);
    case Colour::Role::Rgb:
      break;
  }
  return QColor(colour.red, colour.green, colour.blue);
}

void paint_picture(QPainter& painter, const PictureView& view, const QPalette& palette, double logical_dpi) {
  if (view.surface == nullptr) return;
  const Surface& surface = *view.surface;
  const QRectF inner(0, 0, surface.ScaleWidth(), surface.ScaleHeight());
  painter.save();
  painter.setClipRect(inner, Qt::IntersectClip);
  painter.fillRect(inner, resolve_colour(surface.Background, palette));
  paint_texts(painter, surface, palette);
  ElementPainter elements(painter, palette, logical_dpi);
  for (const Layer& layer : view.layers) std::visit(elements, layer);
  painter.restore();
}

}  // namespace hakohige

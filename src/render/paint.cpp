#include "render/paint.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <variant>

#include "render/fonts.h"

namespace hakohige {

namespace {

// Dotted lines: one pixel on, two off, in units of the pen's width.
const QList<qreal> kDotPattern = {1, 2};
// Far beyond any surface, and within a font's integer pixel size.
constexpr double kLargestEm = 1e6;

bool finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

class ElementPainter {
 public:
  ElementPainter(QPainter& painter, const QPalette& palette, double logical_dpi)
      : painter_(painter),
        palette_(palette),
        ink_(resolve_colour(Colour::window_text(), palette)),
        fill_(resolve_colour(Colour::window_background(), palette)),
        pixel_(pixels_to_twips(1, logical_dpi)) {}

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

  QPen pen(double width_pixels) const {
    QPen pen(ink_, width_pixels * pixel_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
  }

  void draw(const LineElement& line) {
    if (!finite({line.X1, line.Y1, line.X2, line.Y2})) return;
    QPen p = pen(std::max(1, line.BorderWidth));
    if (line.BorderStyle == LineStyle::Dotted) p.setDashPattern(kDotPattern);
    painter_.setPen(p);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.drawLine(QLineF(line.X1, line.Y1, line.X2, line.Y2));
  }

  // The outline lies inside the rectangle's bounds; a rectangle too thin for
  // two outlines is all outline.
  void draw(const RectElement& rect) {
    if (!finite({rect.Left, rect.Top, rect.Width, rect.Height})) return;
    const QRectF bounds = QRectF(rect.Left, rect.Top, rect.Width, rect.Height).normalized();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    if (bounds.width() < 2 * pixel_ || bounds.height() < 2 * pixel_) {
      painter_.fillRect(bounds.adjusted(0, 0, std::max(0.0, pixel_ - bounds.width()),
                                        std::max(0.0, pixel_ - bounds.height())),
                        ink_);
      return;
    }
    if (rect.FillColor) {
      painter_.fillRect(bounds, resolve_colour(*rect.FillColor, palette_));
    } else if (rect.Opaque) {
      painter_.fillRect(bounds, fill_);
    }
    const double half = pixel_ / 2;
    painter_.setPen(pen(1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(bounds.adjusted(half, half, -half, -half));
  }

  void draw(const MarkElement& mark) {
    if (!finite({mark.X, mark.Y, mark.Size})) return;
    const QPointF centre(mark.X, mark.Y);
    const double half = std::abs(mark.Size) / 2;
    if (mark.MarkShape == MarkElement::Shape::Dot) {
      painter_.setRenderHint(QPainter::Antialiasing, true);
      painter_.setPen(Qt::NoPen);
      painter_.setBrush(ink_);
      painter_.drawEllipse(centre, half, half);
      return;
    }
    painter_.setPen(pen(1));
    painter_.setBrush(Qt::NoBrush);
    if (mark.MarkShape == MarkElement::Shape::Circle) {
      painter_.setRenderHint(QPainter::Antialiasing, true);
      // The pen is centred on the path; keep the ink within Size.
      const double r = std::max(0.0, half - pixel_ / 2);
      painter_.drawEllipse(centre, r, r);
    } else {
      painter_.setRenderHint(QPainter::Antialiasing, false);
      painter_.drawLine(QLineF(centre.x() - half, centre.y(), centre.x() + half, centre.y()));
      painter_.drawLine(QLineF(centre.x(), centre.y() - half, centre.x(), centre.y() + half));
    }
  }

  QPainter& painter_;
  const QPalette& palette_;
  QColor ink_, fill_;
  double pixel_;  // one pixel, in twips
};

void paint_texts(QPainter& painter, const Surface& surface, const QPalette& palette) {
  painter.setPen(resolve_colour(surface.ForeColor, palette));
  for (const PrintedText& text : surface.texts()) {
    if (text.Text.empty() || !finite({text.X, text.Y}) || !(text.FontSize > 0)) continue;
    // A pixel size in the painter's own units is the one size that no
    // device's DPI rescales: the em stays FontSize × 20 twips everywhere.
    const double em = std::min(points_to_twips(text.FontSize), kLargestEm);
    QFont font = figure_font(text.FontSize);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(QPointF(text.X, text.Y + metrics.ascent()), QString::fromStdString(text.Text));
  }
}

}  // namespace

const QPalette& figure_palette() {
  static const QPalette palette = [] {
    QPalette p;
    p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Text, QColor(0x00, 0x00, 0x00));
    p.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
    p.setColor(QPalette::Dark, QColor(0x9f, 0x9f, 0x9f));
    p.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    p.setColor(QPalette::Light, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Midlight, QColor(0xca, 0xca, 0xca));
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

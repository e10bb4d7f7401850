#include "svg/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "canvas/picture_sheet.h"
#include "svg/svg_document.h"

namespace hakohige {

const char* const kSvgFontFamilies =
    "ＭＳ Ｐゴシック, MS PGothic, IPAPGothic, IPAGothic, Noto Sans CJK JP, Noto Sans JP, Hiragino Sans, "
    "Hiragino Kaku Gothic ProN, Meiryo, Yu Gothic, sans-serif";

namespace {

using svg::Span;

// Far beyond any surface, and within a font's integer pixel size.
constexpr double kLargestEm = 1e6;

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

constexpr FigurePalette kColours{};

// A text with its top-left corner at (left, top), pixels. As the painter: a
// whole em in twips, the baseline one ascent down.
void write_text(std::string& out, double left, double top, const FittedText& text, bool right_aligned) {
  const double em =
      std::max(1.0, static_cast<double>(std::lround(std::min(points_to_twips(text.FontSize), kLargestEm))));
  // Browsers keep the blank before a number only when the text itself says so.
  out += "<text xml:space=\"preserve\" x=\"" + svg::number(left) + "\" y=\"" +
         svg::number(top + twips_to_pixels(kGothicAscent * em)) + "\" font-size=\"" + svg::number(twips_to_pixels(em)) +
         (right_aligned ? "\" text-anchor=\"end" : "") + "\">" + svg::escaped(text.Text) + "</text>\n";
}

// Writes one surface whose inner area has its top-left corner at the whole
// pixel (left, top).
class SurfaceWriter {
 public:
  SurfaceWriter(svg::Document& document, const FigurePalette& palette, const TextMeasure& measure, long left,
                long top)
      : doc_(document),
        palette_(palette),
        measure_(measure),
        left_(left),
        top_(top),
        ink_(resolved(Colour::window_text())),
        fill_(resolved(Colour::window_background())) {}

  void write(const PictureView& view, const std::string& clip_id) {
    const Surface& surface = *view.surface;
    const long width = std::lround(twips_to_pixels(surface.ScaleWidth()));
    const long height = std::lround(twips_to_pixels(surface.ScaleHeight()));
    std::string& out = doc_.out();
    out += "<clipPath id=\"" + clip_id + "\"><rect x=\"" + std::to_string(left_) + "\" y=\"" + std::to_string(top_) +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/></clipPath>\n";
    out += "<g clip-path=\"url(#" + clip_id + ")\">\n";
    doc_.fill(left_, top_, width, height, resolved(surface.Background));
    write_texts(surface);
    for (const Layer& layer : view.layers) std::visit([this](const auto* array) { write_all(*array); }, layer);
    doc_.out() += "</g>\n";
  }

 private:
  std::string resolved(Colour c) const {
    if (c.role == Colour::Role::WindowBackground) return svg::colour(palette_.window_background);
    if (c.role == Colour::Role::WindowText) return svg::colour(palette_.window_text);
    return svg::colour(c);
  }
  double x(double twips) const { return left_ + twips_to_pixels(twips); }
  double y(double twips) const { return top_ + twips_to_pixels(twips); }

  void write_texts(const Surface& surface) {
    std::string& out = doc_.out();
    out += "<g font-family=\"" + svg::escaped(kSvgFontFamilies) + "\" fill=\"" + resolved(surface.ForeColor) + "\">\n";
    for (const PrintedText& text : surface.texts()) {
      if (text.Text.empty() || !finite({text.X, text.Y}) || !(text.FontSize > 0)) continue;
      const FittedText fitted = text.Width > 0 ? fit_text(measure_, text.Text, text.FontSize, text.Width)
                                               : FittedText{text.Text, text.FontSize, false};
      write_text(out, x(text.X), y(text.Y), fitted, text.RightAligned);
    }
    out += "</g>\n";
  }

  // Higher indices are written later, so they lie on top.
  template <typename Element>
  void write_all(const ElementArray<Element>& array) {
    for (int i = 0; i < array.size(); ++i) {
      if (array.exists(i) && array[i].Visible) write(array[i]);
    }
  }

  // A straight line of a pen width in pixels, with flat ends.
  void line(double x1, double y1, double x2, double y2, int width, bool dotted) {
    const double half = width / 2.0;
    const bool horizontal = y1 == y2, vertical = x1 == x2;
    if (!horizontal && !vertical) {
      doc_.out() += "<line x1=\"" + svg::number(x1) + "\" y1=\"" + svg::number(y1) + "\" x2=\"" + svg::number(x2) +
                    "\" y2=\"" + svg::number(y2) + "\" stroke=\"" + ink_ + "\" stroke-width=\"" +
                    std::to_string(width) + dash(dotted, width) + "/>\n";
      return;
    }
    const Span along = horizontal ? svg::covered(x1, x2) : svg::covered(y1, y2);
    const Span across = horizontal ? svg::covered(y1 - half, y1 + half) : svg::covered(x1 - half, x1 + half);
    if (along.empty() || across.empty()) return;
    if (!dotted) {
      horizontal ? doc_.fill(along, across, ink_) : doc_.fill(across, along, ink_);
      return;
    }
    // The dots start at the line's left or top end, whichever way it runs.
    const double middle = (across.first + across.last) / 2.0;
    const std::string w = std::to_string(across.last - across.first);
    const std::string from = svg::number(static_cast<double>(along.first)), to = svg::number(static_cast<double>(along.last));
    const std::string at = svg::number(middle);
    doc_.out() += horizontal ? "<line x1=\"" + from + "\" y1=\"" + at + "\" x2=\"" + to + "\" y2=\"" + at
                             : "<line x1=\"" + at + "\" y1=\"" + from + "\" x2=\"" + at + "\" y2=\"" + to;
    doc_.out() += "\" stroke=\"" + ink_ + "\" stroke-width=\"" + w + dash(true, width) + "/>\n";
  }

  static std::string dash(bool dotted, int width) {
    if (!dotted) return "\"";
    return "\" stroke-dasharray=\"" + std::to_string(width) + " " + std::to_string(2 * width) + "\"";
  }

  void write(const LineElement& e) {
    if (!finite({e.X1, e.Y1, e.X2, e.Y2})) return;
    line(x(e.X1), y(e.Y1), x(e.X2), y(e.Y2), std::max(1, e.BorderWidth), e.BorderStyle == LineStyle::Dotted);
  }

  // The outline lies inside the bounds; a rectangle too thin for two
  // outlines is all outline. The inside is the fill colour of a bar, else
  // the background of an opaque box.
  void write(const RectElement& e) {
    if (!finite({e.Left, e.Top, e.Width, e.Height})) return;
    const double left = std::min<double>(e.Left, e.Left + e.Width), top = std::min<double>(e.Top, e.Top + e.Height);
    const Span across = svg::covered(x(left), x(left + std::abs(e.Width)));
    const Span down = svg::covered(y(top), y(top + std::abs(e.Height)));
    if (across.last - across.first < 2 || down.last - down.first < 2) {
      doc_.fill({across.first, std::max(across.last, across.first + 1)}, {down.first, std::max(down.last, down.first + 1)},
                ink_);
      return;
    }
    if (e.FillColor && resolved(*e.FillColor) == ink_) {
      doc_.fill(across, down, ink_);  // filled with ink, the outline is the inside (a QR code's module)
      return;
    }
    if (e.FillColor) {
      doc_.fill(across, down, resolved(*e.FillColor));
    } else if (e.Opaque) {
      doc_.fill(across, down, fill_);
    }
    doc_.fill(across, {down.first, down.first + 1}, ink_);
    doc_.fill(across, {down.last - 1, down.last}, ink_);
    doc_.fill({across.first, across.first + 1}, down, ink_);
    doc_.fill({across.last - 1, across.last}, down, ink_);
  }

  void write(const MarkElement& e) {
    if (!finite({e.X, e.Y, e.Size})) return;
    if (e.Ink) {
      // In its own ink, and back to the text's after.
      const std::string text = ink_;
      ink_ = resolved(*e.Ink);
      MarkElement inked = e;
      inked.Ink.reset();
      write(inked);
      ink_ = text;
      return;
    }
    const double cx = x(e.X), cy = y(e.Y), half = twips_to_pixels(std::abs(e.Size) / 2);
    const int width = std::max(1, e.BorderWidth);
    switch (e.MarkShape) {
      case MarkElement::Shape::Plus:
        line(cx - half, cy, cx + half, cy, width, false);
        line(cx, cy - half, cx, cy + half, width, false);
        return;
      case MarkElement::Shape::Dot:
        // Smoothed, as the painter fills dots.
        doc_.out() += "<circle cx=\"" + svg::number(cx) + "\" cy=\"" + svg::number(cy) + "\" r=\"" + svg::number(half) +
                      "\" fill=\"" + ink_ + "\" shape-rendering=\"geometricPrecision\"/>\n";
        return;
      case MarkElement::Shape::Circle:
        // Unsmoothed, as the painter draws rings, so that a ring is as black
        // as the whisker it sits on; the ink stays within Size.
        doc_.out() += "<circle cx=\"" + svg::number(cx) + "\" cy=\"" + svg::number(cy) + "\" r=\"" +
                      svg::number(std::max(0.0, half - width / 2.0)) + "\" fill=\"none\" stroke=\"" + ink_ +
                      "\" stroke-width=\"" + std::to_string(width) + "\"/>\n";
        return;
    }
  }

  svg::Document& doc_;
  const FigurePalette& palette_;
  const TextMeasure& measure_;
  long left_, top_;
  std::string ink_, fill_;
};

// The classic client edge: a grey and a black line above and left, a white
// and a light grey one below and right.
void write_sunken_edge(svg::Document& doc, const PixelRect& r, const FigurePalette& palette) {
  const long x = std::lround(r.Left), y = std::lround(r.Top), w = std::lround(r.Width), h = std::lround(r.Height);
  const std::string dark = svg::colour(palette.frame_dark), light = svg::colour(palette.frame_light);
  const std::string shadow = svg::colour(palette.frame_shadow), midlight = svg::colour(palette.frame_midlight);
  doc.rect(x, y, w - 1, 1, dark);
  doc.rect(x, y, 1, h - 1, dark);
  doc.rect(x, y + h - 1, w, 1, light);
  doc.rect(x + w - 1, y, 1, h, light);
  doc.rect(x + 1, y + 1, w - 3, 1, shadow);
  doc.rect(x + 1, y + 1, 1, h - 3, shadow);
  doc.rect(x + 1, y + h - 2, w - 2, 1, midlight);
  doc.rect(x + w - 2, y + 1, 1, h - 2, midlight);
}

void write_framed(svg::Document& doc, const PictureView& view, const PixelRect& outer, const std::string& clip_id,
                  const TextMeasure& measure) {
  write_sunken_edge(doc, outer, kColours);
  SurfaceWriter(doc, kColours, measure, std::lround(outer.Left) + kFramePixels, std::lround(outer.Top) + kFramePixels)
      .write(view, clip_id);
}

}  // namespace

std::string pictures_svg(const std::vector<PictureView>& views, const TextMeasure& measure,
                         const FigureCaption& caption) {
  const PictureSheet sheet = lay_out_pictures(views, caption);
  if (sheet.pictures.empty()) return {};
  svg::Document doc(sheet.Width, sheet.Height);
  doc.out() += "<title>" + svg::escaped(document_title(caption)) + "</title>\n";
  doc.fill(0, 0, std::lround(sheet.Width), std::lround(sheet.Height), "#ffffff");
  if (!caption.title.empty()) {
    // The title line in black, fitted to its room as the painter fits it.
    const FittedText fitted = fit_text(measure, caption.title, kTitleLinePoints, pixels_to_twips(sheet.title.Width));
    doc.out() += "<g font-family=\"" + svg::escaped(kSvgFontFamilies) + "\" fill=\"#000000\">\n";
    write_text(doc.out(), sheet.title.Left, sheet.title.Top, fitted, false);
    doc.out() += "</g>\n";
  }
  int index = 0;
  for (const PlacedPicture& placed : sheet.pictures) {
    write_framed(doc, *placed.view, placed.outer, "picture" + std::to_string(index++), measure);
  }
  return doc.finish();
}

std::string framed_picture_svg(const PictureView& view, const TextMeasure& measure, const std::string& id_prefix,
                               svg::Fills fills) {
  if (!view.surface) return {};
  const PixelRect outer = framed_pixels(*view.surface);
  svg::Document doc(outer.Width, outer.Height, fills);
  write_framed(doc, view, outer, id_prefix + "inner", measure);
  return doc.finish();
}

}  // namespace hakohige

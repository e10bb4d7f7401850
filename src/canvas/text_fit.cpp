#include "canvas/text_fit.h"

#include <algorithm>

#include "canvas/surface.h"

namespace hakohige {

namespace {

constexpr std::string_view kEllipsis = "…";

std::string_view without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The head of text that ends before the code point starting at or after at.
std::string_view head(std::string_view text, std::size_t at) {
  while (at < text.size() && continuation_byte(text[at])) ++at;
  return text.substr(0, std::min(at, text.size()));
}

}  // namespace

FittedText fit_text(const TextMeasure& measure, std::string_view text, double points, double width,
                    double smallest) {
  const std::string_view shown = without_trailing_blanks(text);
  const auto fits = [&](std::string_view t, double size) { return measure.width_twips(t, size) <= width; };
  if (shown.empty() || fits(shown, points)) return {std::string(text), points, false};
  double size = points;
  while (size > smallest) {
    size = std::max(smallest, size - kFitStepPoints);
    if (fits(shown, size)) return {std::string(text), size, false};
  }
  // The longest head that fits with the ellipsis, found by halving over the
  // bytes and kept on a code point's start.
  std::size_t low = 0, high = shown.size();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    std::string candidate(head(shown, middle));
    candidate += kEllipsis;
    if (fits(candidate, size)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  std::string cut(without_trailing_blanks(head(shown, low)));
  cut += kEllipsis;
  return {cut, size, true};
}

std::string cut_text_at(const TextMeasure& measure, const Surface& surface, double x, double y) {
  for (const PrintedText& text : surface.texts()) {
    if (!(text.Width > 0) || !(text.FontSize > 0)) continue;
    const double em = text.FontSize * 20;
    if (x < text.X || x >= text.X + text.Width || y < text.Y || y >= text.Y + em) continue;
    const FittedText fitted = fit_text(measure, text.Text, text.FontSize, text.Width);
    if (fitted.Cut) return text.Text;
  }
  return {};
}

}  // namespace hakohige

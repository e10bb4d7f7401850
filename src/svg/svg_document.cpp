#include "svg/svg_document.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/utf8.h"

namespace hakohige::svg {

namespace {

// What XML 1.0 allows in a document.
bool xml_char(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string number(double value) {
  char buffer[40];
  const double rounded = std::round(value * 1000) / 1000;
  // Most places are whole pixels: printf, slow in WebAssembly, is left out.
  if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e9) {
    return std::to_string(rounded == 0 ? 0LL : static_cast<long long>(rounded));
  }
  std::snprintf(buffer, sizeof buffer, "%.3f", rounded == 0 ? 0.0 : rounded);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string colour(Colour rgb) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t c : {rgb.red, rgb.green, rgb.blue}) {
    text += kHex[c >> 4];
    text += kHex[c & 15];
  }
  return text;
}

std::string escaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = next_code_point(utf8, i);
    if (c > 0x10FFFF) {
      out += "\xEF\xBF\xBD";  // a byte of no character shows as such
      continue;
    }
    if (!xml_char(c)) continue;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

Span covered(double low, double high) {
  if (high < low) std::swap(low, high);
  return {static_cast<long>(std::floor(low + 0.5)), static_cast<long>(std::floor(high + 0.5))};
}

Document::Document(double width, double height, Fills fills) : fills_(fills) {
  const std::string w = number(width), h = number(height);
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\" xml:space=\"preserve\">\n";
}

std::string Document::finish() {
  out() += "</svg>\n";
  return std::move(out_);
}

void Document::fill(long left, long top, long width, long height, const std::string& colour) {
  if (width <= 0 || height <= 0) return;
  if (fills_ == Fills::Paths) {
    // Later rectangles of a run cover earlier ones as later rects would:
    // one colour, and a path's subpaths of one direction fill their union.
    if (colour != run_colour_) end_run();
    run_colour_ = colour;
    for (const auto& [letter, value] : {std::pair{"M", left}, {" ", top}, {"h", width}, {"v", height}, {"h-", width}}) {
      run_ += letter;
      run_ += std::to_string(value);
    }
    run_ += 'z';
    return;
  }
  rect(left, top, width, height, colour);
}

void Document::rect(long left, long top, long width, long height, const std::string& colour) {
  if (width <= 0 || height <= 0) return;
  out() += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
          std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + colour + "\"/>\n";
}

void Document::end_run() {
  if (run_.empty()) return;
  out_ += "<path d=\"" + run_ + "\" fill=\"" + run_colour_ + "\"/>\n";
  run_.clear();
  run_colour_.clear();
}

}  // namespace hakohige::svg

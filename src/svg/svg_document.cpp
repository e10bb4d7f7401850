#include "svg/svg_document.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace hakohige::svg {

namespace {

// The one code point decoded at text[i], or -1 for a byte that starts none;
// n is set to the bytes it takes.
long code_point(std::string_view text, std::size_t i, std::size_t& n) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  n = 1;
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return -1;
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > text.size()) return -1;
  long value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return -1;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return -1;
  n = length;
  return value;
}

// What XML 1.0 allows in a document.
bool xml_char(long c) {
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
  for (std::size_t i = 0, n = 0; i < utf8.size(); i += n) {
    const long c = code_point(utf8, i, n);
    if (c < 0) {
      out += "\xEF\xBF\xBD";  // a byte of no character shows as such
      continue;
    }
    if (!xml_char(c)) continue;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.append(utf8.substr(i, n));
    }
  }
  return out;
}

Span covered(double low, double high) {
  if (high < low) std::swap(low, high);
  return {static_cast<long>(std::floor(low + 0.5)), static_cast<long>(std::floor(high + 0.5))};
}

Document::Document(double width, double height) {
  const std::string w = number(width), h = number(height);
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\" xml:space=\"preserve\">\n";
}

std::string Document::finish() {
  out_ += "</svg>\n";
  return std::move(out_);
}

void Document::fill(long left, long top, long width, long height, const std::string& colour) {
  if (width <= 0 || height <= 0) return;
  out_ += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
          std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + colour + "\"/>\n";
}

}  // namespace hakohige::svg

#include "figures/text_width.h"

namespace hakohige {

namespace {

double em_share(unsigned char c) {
  if (c == '.' || c == ',' || c == ' ' || c == '\'' || c == ':' || c == ';' || c == '|') return 0.3;
  if (c == '(' || c == ')' || c == '-' || c == '[' || c == ']') return 0.4;
  return 0.65;
}

}  // namespace

double estimated_text_width(std::string_view utf8, double font_size_points) {
  double ems = 0;
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) ems += em_share(c);
    else if ((c & 0xC0) != 0x80) ems += 1;  // the lead byte of a character beyond ASCII
  }
  return ems * font_size_points * kTwipsPerPoint;
}

double fitting_font_size(std::string_view utf8, double width, double largest, double smallest) {
  for (double size = largest; size > smallest; size -= 0.5) {
    if (estimated_text_width(utf8, size) <= width) return size;
  }
  return smallest;
}

}  // namespace hakohige

/*
 * Turns _xHHHH_ escapes into UTF-8 in one pass from left to right: escape_at tests each position,
 * decoded units go through a UTF-16 joiner, and other bytes are copied as they stand.
 */
#include "workbook/xlsx/escaped_text.h"

#include "core/utf8.h"

namespace hakohige {

namespace {

// The code unit of an escape at the start of `text`, or -1.
int escape_at(std::string_view text) {
  if (text.size() < 7 || text[0] != '_' || (text[1] != 'x' && text[1] != 'X') || text[6] != '_') return -1;
  int unit = 0;
  for (std::size_t i = 2; i < 6; ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace

std::string decode_escapes(std::string_view text) {
  if (text.find('_') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  Utf16ToUtf8 units(out);
  for (std::size_t i = 0; i < text.size();) {
    const int unit = escape_at(text.substr(i));
    if (unit < 0) {
      // Units still held go out before this byte, or they would land after it.
      units.flush();
      out += text[i++];
      continue;
    }
    units.push(static_cast<char16_t>(unit));
    // Skips the closing underscore too: after "_x005F_", the rest "x0041_" is plain text.
    i += 7;
  }
  units.flush();
  return out;
}

}  // namespace hakohige

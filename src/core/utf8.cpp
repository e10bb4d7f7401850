#include "core/utf8.h"

namespace hakohige {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length of the well-formed sequence at the start of `text`, or, when
// there is none, of its maximal bad subpart as a negative number. The
// ranges of the second byte follow the Unicode table of well-formed UTF-8.
int sequence_at(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return -1;  // a continuation byte, C0, C1 or F5 to FF
  }
  for (int i = 1; i < length; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at >= text.size()) return -i;
    const unsigned char c = byte(at);
    const bool fits = i == 1 ? c >= low && c <= high : is_continuation(c);
    if (!fits) return -i;
  }
  return length;
}

}  // namespace

bool is_well_formed_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const int length = sequence_at(text.substr(i));
    if (length < 0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

std::string well_formed_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const int length = sequence_at(text.substr(i));
    if (length > 0) {
      out.append(text.substr(i, static_cast<std::size_t>(length)));
      i += static_cast<std::size_t>(length);
      continue;
    }
    out.append(kReplacement);
    i += static_cast<std::size_t>(-length);
  }
  return out;
}

char32_t next_code_point(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const int length = sequence_at(text.substr(i));
  if (length < 0) return 0x110000u + byte(i++);
  const unsigned char lead = byte(i);
  if (length == 1) return ++i, lead;
  char32_t c = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) c = (c << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
  i += static_cast<std::size_t>(length);
  return c;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void Utf16ToUtf8::push(char16_t unit) {
  if (high_ != 0) {
    if (is_low_surrogate(unit)) {
      append_utf8(out_, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (unit - 0xDC00u));
      high_ = 0;
      return;
    }
    flush();
  }
  if (is_high_surrogate(unit)) {
    high_ = unit;
    return;
  }
  append_utf8(out_, is_low_surrogate(unit) ? U'\uFFFD' : static_cast<char32_t>(unit));
}

void Utf16ToUtf8::flush() {
  if (high_ != 0) append_utf8(out_, U'\uFFFD');
  high_ = 0;
}

}  // namespace hakohige

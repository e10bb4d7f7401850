#pragma once

// The C++ library of Debian's emscripten (LLVM 14) has std::to_chars and
// std::from_chars for integers only. The engine's sources use them for
// doubles too; these stand in, built on the C library as GCC's own library
// builds them (strtod for reading), so that both editions read and write a
// number alike. The C locale is the only one in WebAssembly, so the decimal
// separator is always a point. Included before every source of the engine.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

namespace hakohige_compat {

inline bool same_after_reading(const char* text, double value) { return std::strtod(text, nullptr) == value; }

inline to_chars_result copy_out(char* first, char* last, const char* text) {
  const size_t n = std::strlen(text);
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  std::memcpy(first, text, n);
  return {first + n, errc()};
}

}  // namespace hakohige_compat

// Scientific with a given number of digits after the point, or, without
// one, the fewest digits that read back as the same double.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
  return hakohige_compat::copy_out(first, last, buffer);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  char buffer[64];
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (hakohige_compat::same_after_reading(buffer, value)) break;
  }
  (void)format;
  return hakohige_compat::copy_out(first, last, buffer);
}

// The general format: an optional minus, digits with an optional point, an
// optional exponent; or inf, infinity, nan. No blanks, plus signs or hex.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto letter = [](char c, char lower) { return c == lower || c == lower - 'a' + 'A'; };
  const bool starts_number = p != last && (digit(*p) || (*p == '.' && p + 1 != last && digit(p[1])));
  const bool starts_word = p != last && (letter(*p, 'i') || letter(*p, 'n'));
  if (!starts_number && !starts_word) return {first, errc::invalid_argument};
  std::string text(first, last);
  if (starts_number) {
    // Only what the general format allows goes to strtod, which reads more.
    size_t end = static_cast<size_t>(p - first);
    while (end < text.size() && digit(text[end])) ++end;
    if (end < text.size() && text[end] == '.') {
      ++end;
      while (end < text.size() && digit(text[end])) ++end;
    }
    if (end < text.size() && letter(text[end], 'e')) {
      size_t exponent = end + 1;
      if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
      if (exponent < text.size() && digit(text[exponent])) {
        end = exponent;
        while (end < text.size() && digit(text[end])) ++end;
      }
    }
    text.resize(end);
  }
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc()};
}

}  // namespace std

#endif

#pragma once

// The C++ library of Debian's emscripten (LLVM 14) has std::to_chars and
// std::from_chars for integers only, and no std::bit_cast. The engine's
// sources use them for doubles too; these stand in (bit_cast as the
// compiler's own builtin), built on the C library as GCC's own library
// builds them (strtod for reading), so that both editions read and write a
// number alike. The C locale is the only one in WebAssembly, so the decimal
// separator is always a point. Included before every source of the engine.

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

namespace hakohige_compat {

// A decimal of at most 19 significant digits whose mantissa fits 53 bits,
// scaled by at most 10^22, is one exact product or quotient of two exact
// doubles, so a single rounding gives the correctly rounded value (Clinger's
// fast path). Most numbers of a sheet take it; the rest go to strtod, whose
// 128-bit arithmetic is done in software in WebAssembly and costs
// microseconds a number. text is digits with an optional point and exponent,
// without a sign; false for anything else.
inline constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool read_exactly(const char* text, const char* last, bool negative, double& value) {
  unsigned long long mantissa = 0;
  int digits = 0, scale = 0;
  const char* p = text;
  bool after_point = false;
  for (; p != last && ((*p >= '0' && *p <= '9') || *p == '.'); ++p) {
    if (*p == '.') {
      after_point = true;
      continue;
    }
    if (mantissa == 0 && *p == '0') {
      if (after_point) --scale;
      continue;
    }
    if (++digits > 19) return false;
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    if (after_point) --scale;
  }
  if (p == text) return false;
  if (p != last) {  // the exponent
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    bool minus = false;
    if (p != last && (*p == '+' || *p == '-')) minus = *p++ == '-';
    if (p == last) return false;
    int exponent = 0;
    for (; p != last; ++p) {
      if (*p < '0' || *p > '9' || exponent > 9999) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    scale += minus ? -exponent : exponent;
  }
  if (mantissa == 0) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  if (mantissa > (1ULL << 53) || scale < -22 || scale > 22) return false;
  const double m = static_cast<double>(mantissa);
  value = scale < 0 ? m / kPowers[-scale] : m * kPowers[scale];
  if (negative) value = -value;
  return true;
}

// The shortest writing of a normal value whose digits are a whole number m
// of up to 15 digits over 10^d (d ≤ 22), such as a sheet's 7.4: found by
// trying each d and reading m / 10^d back exactly, without printf. As in
// to_chars below, such a decimal is the shortest writing once its trailing
// zeros go. False when there is none.
inline bool write_few_digits(double value, char* buffer) {
  const double magnitude = value < 0 ? -value : value;
  for (int d = 0; d <= 22; ++d) {
    const double scaled = magnitude * kPowers[d];
    if (scaled >= 1e15) return false;
    const double m = std::round(scaled);
    if (m == 0 || m / kPowers[d] != magnitude) continue;
    unsigned long long whole = static_cast<unsigned long long>(m);
    int places = d;
    while (whole % 10 == 0) {
      whole /= 10;
      --places;
    }
    char digits[24];
    int count = 0;
    for (; whole != 0; whole /= 10) digits[count++] = static_cast<char>('0' + whole % 10);
    // As printf writes it: d.ddde+XX, at least two digits of exponent.
    const int exponent = count - 1 - places;
    const int size = exponent < 0 ? -exponent : exponent;
    char* out = buffer;
    if (value < 0) *out++ = '-';
    *out++ = digits[count - 1];
    if (count > 1) *out++ = '.';
    for (int i = count - 2; i >= 0; --i) *out++ = digits[i];
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    if (size >= 100) *out++ = static_cast<char>('0' + size / 100);
    *out++ = static_cast<char>('0' + size / 10 % 10);
    *out++ = static_cast<char>('0' + size % 10);
    *out = '\0';
    return true;
  }
  return false;
}

inline bool same_after_reading(const char* text, double value) {
  const char* last = text + std::strlen(text);
  const bool negative = *text == '-';
  double read = 0;
  if (!read_exactly(text + negative, last, negative, read)) read = std::strtod(text, nullptr);
  return read == value;
}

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

// When 15 significant digits read back as a normal value, the shortest
// writing is those digits without their trailing zeros: no two decimals of
// up to 15 digits round to one normal double, so the nearest 15-digit
// decimal is the shortest one, padded. Otherwise 16 digits, or 17, which
// always do. Subnormals, with fewer bits, try every length.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  char buffer[64];
  if (std::isnormal(value) && hakohige_compat::write_few_digits(value, buffer)) {
    return hakohige_compat::copy_out(first, last, buffer);
  }
  for (int precision = std::isnormal(value) || value == 0 ? 14 : 0; precision <= 16; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (hakohige_compat::same_after_reading(buffer, value)) break;
  }
  (void)format;
  char* e = std::strchr(buffer, 'e');
  if (e != nullptr && std::strchr(buffer, '.') != nullptr) {
    char* end = e;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    std::memmove(end, e, std::strlen(e) + 1);
  }
  return hakohige_compat::copy_out(first, last, buffer);
}

// The shortest writing in fixed or scientific form, whichever is shorter
// (fixed on a tie). A whole number is written in fixed form exactly, past
// 2^53 too, as GCC's library writes it.
inline to_chars_result to_chars(char* first, char* last, double value) {
  char scientific[64];
  const to_chars_result shortest = to_chars(scientific, scientific + sizeof scientific, value, chars_format::scientific);
  *shortest.ptr = '\0';
  const char* e = std::strchr(scientific, 'e');
  if (e == nullptr) return hakohige_compat::copy_out(first, last, scientific);  // inf, nan
  std::string fixed;
  if (value == std::trunc(value)) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    fixed = whole;
  } else {
    std::string digits;
    for (const char* p = scientific; p != e; ++p) {
      if (*p >= '0' && *p <= '9') digits += *p;
    }
    const int exponent = std::atoi(e + 1);
    if (exponent >= 0) {
      fixed = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
    } else {
      fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (value < 0) fixed.insert(0, 1, '-');
  }
  if (fixed.size() <= std::strlen(scientific)) return hakohige_compat::copy_out(first, last, fixed.c_str());
  return hakohige_compat::copy_out(first, last, scientific);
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
  if (starts_number && hakohige_compat::read_exactly(text.c_str() + (p - first), text.c_str() + text.size(),
                                                     p != first, value)) {
    return {first + text.size(), errc()};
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

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && !defined(__cpp_lib_bit_cast)

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

}  // namespace std

#endif

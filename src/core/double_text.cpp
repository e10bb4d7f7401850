#include "core/double_text.h"

// fmt without std::locale: nothing here is written by locale, and its
// machinery is a hundred kilobytes of the browser's module.
#define FMT_STATIC_THOUSANDS_SEPARATOR ','

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace hakohige {

namespace {

// A finite double's shortest decimal, ±d1.d2…dn × 10^exponent: at most 17
// digits, without leading or trailing zeros ("0" for a zero).
struct ShortestDigits {
  bool negative = false;
  char digits[24];
  int count = 0;
  int exponent = 0;
};

// fmt's own shortest writing (Dragonbox) is fixed or scientific by its own
// rule; either way it holds the digits and where the point goes.
ShortestDigits shortest_digits(double value) {
  char text[32];
  const char* const end = fmt::format_to(text, FMT_COMPILE("{}"), value);
  ShortestDigits d;
  const char* p = text;
  d.negative = *p == '-';
  p += d.negative;
  int before_point = 0;
  bool after_point = false;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      after_point = true;
    } else if (*p != '0' || d.count > 0) {
      d.digits[d.count++] = *p;
      before_point += !after_point;
    } else if (after_point) {
      --d.exponent;  // a zero before the first significant digit
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) return {d.negative, {'0'}, 1, 0};
  int written_exponent = 0;
  if (p != end) std::from_chars(p + 1 + (p[1] == '+'), end, written_exponent);
  d.exponent += written_exponent + before_point - 1;
  return d;
}

// d.ddde±XX, at least two digits of exponent, as printf writes it.
char* write_scientific(char* out, const ShortestDigits& d) {
  if (d.negative) *out++ = '-';
  *out++ = d.digits[0];
  if (d.count > 1) {
    *out++ = '.';
    out = std::copy(d.digits + 1, d.digits + d.count, out);
  }
  *out++ = 'e';
  *out++ = d.exponent < 0 ? '-' : '+';
  const int size = d.exponent < 0 ? -d.exponent : d.exponent;
  if (size < 10) *out++ = '0';
  return std::to_chars(out, out + 4, size).ptr;
}

// The digits of a value that is not whole, with the point among them.
char* write_fixed(char* out, const ShortestDigits& d) {
  if (d.negative) *out++ = '-';
  if (d.exponent >= 0) {
    const int whole = d.exponent + 1;  // fewer than count: a digit follows the point
    out = std::copy(d.digits, d.digits + whole, out);
    *out++ = '.';
    return std::copy(d.digits + whole, d.digits + d.count, out);
  }
  *out++ = '0';
  *out++ = '.';
  out = std::fill_n(out, -d.exponent - 1, '0');
  return std::copy(d.digits, d.digits + d.count, out);
}

std::string not_finite_text(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

}  // namespace

DoubleReading read_decimal(std::string_view text) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  // fast_float reads "inf" and "nan" too, and stops where the decimal does.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !((*p >= '0' && *p <= '9') || *p == '.')) return {};
  double value = 0;
  const fast_float::from_chars_result read = fast_float::from_chars(first, last, value);
  if (read.ec != std::errc() || read.ptr != last) return {};
  if (std::isinf(value)) return {std::nullopt, true};
  // A nonzero decimal that reads as 0 lies below the range.
  if (value == 0) {
    for (; p != last && *p != 'e' && *p != 'E'; ++p) {
      if (*p >= '1' && *p <= '9') return {std::nullopt, true};
    }
  }
  return {value, false};
}

std::optional<double> read_double(std::string_view text) { return read_decimal(text).value; }

std::string shortest_scientific(double value) {
  if (!std::isfinite(value)) return not_finite_text(value);
  char text[32];
  return std::string(text, write_scientific(text, shortest_digits(value)));
}

bool fits_fifteen_digits(double value) {
  if (!std::isfinite(value)) return false;
  const double size = std::fabs(value);
  if (size == std::trunc(size) && size < 1e15) return true;  // a whole number of up to 15 digits
  if (size < 1e-7 || size >= 1e15) return shortest_digits(value).count <= 15;
  // Scaled by the largest 10^p that leaves it below 10^15, the nearest whole
  // number m is the only candidate for 15 digits: within a fifth of a unit
  // of any that reads back as value. m < 2^53 and 10^p (p ≤ 21) are exact,
  // so m / 10^p is one correctly rounded division, as reading m × 10^-p.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  int p = 0;
  while (size * kPowers[p + 1] < 1e15) ++p;
  return std::nearbyint(size * kPowers[p]) / kPowers[p] == size;
}

std::string shortest(double value) {
  if (!std::isfinite(value)) return not_finite_text(value);
  const ShortestDigits d = shortest_digits(value);
  char scientific[32];
  const std::size_t scientific_size = static_cast<std::size_t>(write_scientific(scientific, d) - scientific);
  // A whole number's fixed form is exact: past 2^53 more digits than the
  // shortest ones.
  std::string fixed;
  if (value == std::trunc(value)) {
    fixed = fmt::format(FMT_COMPILE("{:.0f}"), value);
  } else {
    char text[400];  // the longest, of a tiny subnormal, some 330
    fixed.assign(text, write_fixed(text, d));
  }
  return fixed.size() <= scientific_size ? fixed : std::string(scientific, scientific_size);
}

std::string scientific(double value, int precision) {
  if (!std::isfinite(value)) return not_finite_text(value);
  return fmt::format(FMT_COMPILE("{:.{}e}"), value, precision);
}

}  // namespace hakohige

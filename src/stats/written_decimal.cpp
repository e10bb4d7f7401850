#include "stats/written_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace hakohige {

namespace {

// Powers of ten that doubles hold exactly.
constexpr int kMaxExactPower = 22;

constexpr std::array<double, kMaxExactPower + 1> kPowersOfTen = [] {
  std::array<double, kMaxExactPower + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

double power_of_ten(int n) { return kPowersOfTen[static_cast<std::size_t>(n)]; }

// digits × 10^-decimals, the shortest round-trip form of the double.
struct Written {
  std::int64_t digits = 0;
  int decimals = 0;
};

std::optional<Written> written(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  std::array<char, 32> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  if (ec != std::errc()) return std::nullopt;
  // d.ddddde±x: at most 17 significant digits, which fit 64 bits.
  Written w;
  const char* p = text.data();
  const bool negative = *p == '-';
  if (negative) ++p;
  int fraction_digits = 0;
  bool after_point = false;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      after_point = true;
      continue;
    }
    w.digits = w.digits * 10 + (*p - '0');
    fraction_digits += after_point;
  }
  const int exponent = p == end ? 0 : std::atoi(p + 1);
  w.decimals = fraction_digits - exponent;
  for (; w.decimals < 0; ++w.decimals) {
    if (w.digits > kMaxScaled / 10) return std::nullopt;
    w.digits *= 10;
  }
  if (negative) w.digits = -w.digits;
  return w;
}

std::optional<std::int64_t> rescaled(const Written& w, int decimals) {
  if (w.decimals > decimals) return std::nullopt;
  std::int64_t scaled = w.digits;
  for (int i = w.decimals; i < decimals; ++i) {
    if (std::llabs(scaled) > kMaxScaled / 10) return std::nullopt;
    scaled *= 10;
  }
  if (std::llabs(scaled) > kMaxScaled) return std::nullopt;
  return scaled;
}

}  // namespace

std::optional<CommonDecimals> common_decimals(std::initializer_list<double> values) {
  std::vector<Written> all;
  all.reserve(values.size());
  int decimals = 0;
  for (double v : values) {
    const std::optional<Written> w = written(v);
    if (!w) return std::nullopt;
    all.push_back(*w);
    decimals = std::max(decimals, w->decimals);
  }
  if (decimals > kMaxExactPower) return std::nullopt;
  CommonDecimals common{{}, decimals};
  common.scaled.reserve(all.size());
  for (const Written& w : all) {
    const std::optional<std::int64_t> scaled = rescaled(w, decimals);
    if (!scaled) return std::nullopt;
    common.scaled.push_back(*scaled);
  }
  return common;
}

std::optional<std::int64_t> scaled_to(double value, int decimals) {
  // Without the text first: below 2^52 on the scale, one integer at most
  // reads back as the value (its neighbours lie more than an ulp apart), and
  // then it is the value's written digits.
  if (decimals >= 0 && decimals <= kMaxExactPower && std::isfinite(value)) {
    const double p = power_of_ten(decimals);
    const double r = std::nearbyint(value * p);
    if (std::fabs(r) < 0x1p52 && std::fabs(r) <= static_cast<double>(kMaxScaled) && r / p == value) {
      return static_cast<std::int64_t>(r);
    }
  }
  const std::optional<Written> w = written(value);
  return w ? rescaled(*w, decimals) : std::nullopt;
}

double decimal_quotient(std::int64_t scaled, int decimals, std::int64_t divisor) {
  return static_cast<double>(scaled) / (static_cast<double>(divisor) * power_of_ten(decimals));
}

double decimal_difference(double a, double b) {
  const std::optional<CommonDecimals> d = common_decimals({a, b});
  if (!d) return a - b;
  return decimal_quotient(d->scaled[0] - d->scaled[1], d->decimals);
}

}  // namespace hakohige

#include "stats/written_decimal.h"

#include <algorithm>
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

// The digits of a sheet's numbers without text: the fewest decimals d at
// which a whole number m reads back as the value. Below 2^50 on the scale
// the rounding of value × 10^d is too small to miss m, and no other whole
// number reads back as the value, so m / 10^d is its shortest writing.
std::optional<WrittenDecimal> few_digits(double value) {
  for (int d = 0; d <= kMaxExactPower; ++d) {
    const double p = kPowersOfTen[static_cast<std::size_t>(d)];
    const double m = std::nearbyint(value * p);
    if (std::fabs(m) >= 0x1p50) return std::nullopt;
    if (m / p == value) return WrittenDecimal{static_cast<std::int64_t>(m), d};
  }
  return std::nullopt;
}

// d.ddddde±x, the shortest round-trip form: at most 17 significant digits,
// which fit 64 bits.
std::optional<WrittenDecimal> from_text(double value) {
  std::array<char, 32> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  if (ec != std::errc()) return std::nullopt;
  WrittenDecimal w;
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
  if (negative) w.digits = -w.digits;
  return w;
}

}  // namespace

std::optional<WrittenDecimal> written_decimal(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (const std::optional<WrittenDecimal> w = few_digits(value)) return w;
  return from_text(value);
}

std::optional<ExactInteger> on_scale(const WrittenDecimal& value, int decimals) {
  const int shift = decimals - value.decimals;
  if (shift < 0) return std::nullopt;
  if (value.digits == 0) return ExactInteger();
  if (shift >= kMaxScaledDigits) return std::nullopt;
  const ExactInteger scaled = ExactInteger(value.digits) * ExactInteger::power_of_ten(shift);
  if (scaled.magnitude() >= ExactInteger::power_of_ten(kMaxScaledDigits)) return std::nullopt;
  return scaled;
}

std::optional<CommonDecimals> common_decimals(std::span<const double> values) {
  std::vector<WrittenDecimal> written;
  written.reserve(values.size());
  int decimals = 0;
  for (const double v : values) {
    const std::optional<WrittenDecimal> w = written_decimal(v);
    if (!w) return std::nullopt;
    written.push_back(*w);
    decimals = std::max(decimals, w->decimals);
  }
  if (decimals > kMaxScaledDigits) return std::nullopt;
  CommonDecimals common{{}, decimals};
  common.scaled.reserve(written.size());
  for (const WrittenDecimal& w : written) {
    const std::optional<ExactInteger> scaled = on_scale(w, decimals);
    if (!scaled) return std::nullopt;
    common.scaled.push_back(*scaled);
  }
  return common;
}

}  // namespace hakohige

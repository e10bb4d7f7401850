#include "stats/written_decimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/double_text.h"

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

constexpr std::array<std::int64_t, 19> kIntegerPowers = [] {
  std::array<std::int64_t, 19> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The largest digits that 10^shift can scale within 64 bits.
constexpr std::array<std::int64_t, 19> kIntegerLimits = [] {
  std::array<std::int64_t, 19> l{};
  for (std::size_t i = 0; i < l.size(); ++i) l[i] = std::numeric_limits<std::int64_t>::max() / kIntegerPowers[i];
  return l;
}();

// digits × 10^shift where 64 bits hold it (shift >= 0).
std::optional<std::int64_t> narrow_on_scale(const WrittenDecimal& value, int shift) {
  if (shift > 18) return std::nullopt;
  const auto at = static_cast<std::size_t>(shift);
  if (value.digits > kIntegerLimits[at] || value.digits < -kIntegerLimits[at]) return std::nullopt;
  return value.digits * kIntegerPowers[at];
}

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
  const std::string text = shortest_scientific(value);
  const char* const end = text.data() + text.size();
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
  // Most values: a product that 64 bits hold.
  if (const std::optional<std::int64_t> narrow = narrow_on_scale(value, shift)) return ExactInteger(*narrow);
  const ExactInteger scaled = ExactInteger(value.digits) * ExactInteger::power_of_ten(shift);
  // Fewer than 18 digits and a shift of 20 or less stay below 10^38.
  if (shift > 20 && scaled.magnitude() >= ExactInteger::power_of_ten(kMaxScaledDigits)) return std::nullopt;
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
  CommonDecimals common{{}, decimals, std::vector<std::int64_t>()};
  common.scaled.reserve(written.size());
  common.narrow->reserve(written.size());
  for (const WrittenDecimal& w : written) {
    const std::optional<std::int64_t> narrow = narrow_on_scale(w, decimals - w.decimals);
    if (common.narrow && narrow && *narrow < kNarrowLimit && *narrow > -kNarrowLimit) {
      common.narrow->push_back(*narrow);
    } else {
      common.narrow.reset();
    }
    const std::optional<ExactInteger> scaled = narrow ? ExactInteger(*narrow) : on_scale(w, decimals);
    if (!scaled) return std::nullopt;
    common.scaled.push_back(*scaled);
  }
  return common;
}

}  // namespace hakohige

#include "stats/shown_digits.h"

#include <cmath>
#include <cstdlib>

#include "core/cell_value.h"

namespace hakohige {

namespace {

constexpr double kLargeShown = 1e15;

struct Rounded {
  ExactInteger magnitude;  // of the number times 10^decimals, rounded
  bool exact = true;
};

// |numerator| × 10^decimals / denominator, rounded half up.
Rounded rounded(const Fraction& f, int decimals) {
  const Division d = divide(f.numerator.magnitude() * ExactInteger::power_of_ten(decimals), f.denominator);
  Rounded r{d.quotient, d.remainder.is_zero()};
  if (2 * d.remainder >= f.denominator) r.magnitude += 1;
  return r;
}

// The same of the decimal a double reads as: whole when it has no more
// decimals than asked for, else cut after them and rounded by the first
// digit cut.
Rounded rounded(const WrittenDecimal& w, int decimals) {
  const std::int64_t digits = std::llabs(w.digits);
  if (w.decimals <= decimals) return {ExactInteger(digits) * ExactInteger::power_of_ten(decimals - w.decimals), true};
  const int cut = w.decimals - decimals;
  if (cut > 18) return {0, digits == 0};  // fewer than 18 digits: the first one cut is 0
  std::int64_t p = 1;
  for (int i = 0; i < cut; ++i) p *= 10;
  const std::int64_t rest = digits % p;
  return {digits / p + (2 * rest >= p ? 1 : 0), rest == 0};
}

}  // namespace

RoundedNumber round_half_up(const Computed& number, int decimals) {
  const double v = number.value;
  if (!std::isfinite(v)) return {v < 0 ? "-∞" : "∞", true};
  if (std::fabs(v) >= kLargeShown) return {number_text(v), true};
  Rounded r;
  bool negative = false;
  if (number.exact) {
    r = rounded(*number.exact, decimals);
    negative = number.exact->numerator.is_negative();
  } else {
    const WrittenDecimal w = written_decimal(v).value_or(WrittenDecimal{});
    r = rounded(w, decimals);
    negative = w.digits < 0;
  }
  std::string digits = r.magnitude.digits();
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  if (negative && !r.magnitude.is_zero()) digits.insert(0, 1, '-');
  return {digits, r.exact};
}

}  // namespace hakohige

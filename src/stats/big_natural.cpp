/*
 * Multiplies, divides and adds whole numbers of any size in 32-bit limbs, and divides two of them
 * into a correctly rounded double. The operators work in place and leave the top limb nonzero, so
 * zero is the empty vector. The free helpers serve the final division on copies of the limbs, and
 * rely on that same rule.
 */
#include "stats/big_natural.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace hakohige {

namespace {

using Limbs = std::vector<std::uint32_t>;

// The limbs shifted up by `bits`.
Limbs shifted_left(const Limbs& limbs, int bits) {
  const auto whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  Limbs out(whole, 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : limbs) {
    out.push_back(part == 0 ? limb : (limb << part) | carry);
    // Shifting a limb by 32 is undefined, so whole-limb shifts go without a carry.
    carry = part == 0 ? 0 : limb >> (32 - part);
  }
  if (carry != 0) out.push_back(carry);
  return out;
}

int compare(const Limbs& a, const Limbs& b) {
  // The limb count decides only because neither side has leading zero limbs.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a -= b for a >= b, a left without leading zero limbs.
void subtract(Limbs& a, const Limbs& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? static_cast<std::int64_t>(b[i]) : 0);
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += std::int64_t{1} << 32;
    a[i] = static_cast<std::uint32_t>(d);
  }
  while (!a.empty() && a.back() == 0) a.pop_back();
}

int bits_of(const Limbs& limbs) {
  if (limbs.empty()) return 0;
  return static_cast<int>(32 * (limbs.size() - 1)) + std::bit_width(limbs.back());
}

}  // namespace

BigNatural::BigNatural(std::uint32_t value) {
  if (value != 0) limbs_.push_back(value);
}

void BigNatural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

BigNatural& BigNatural::operator*=(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    // The largest product plus carry, (2^32 − 1)² + 2^32 − 1, stays below 2^64. A factor of 0
    // leaves zero limbs for trim() to remove.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  trim();
  return *this;
}

BigNatural& BigNatural::divide_exactly(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // The remainder is below the divisor, so each quotient fits one limb: {0, 1}, which is 2^32,
    // divided by 2 gives 0 with remainder 1, then 2^31.
    const std::uint64_t current = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  trim();
  return *this;
}

BigNatural& BigNatural::operator+=(const BigNatural& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sum = std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  // A top limb that wraps to 0 carries out a 1, so no trim() is needed.
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

int BigNatural::bit_length() const { return bits_of(limbs_); }

double nearest_double(const BigNatural& numerator, const BigNatural& denominator) {
  if (numerator.is_zero()) return 0;
  // numerator × 2^shift / denominator lies in [2^54, 2^56): its integer
  // part holds the 53 bits kept, a rounding bit and more.
  const int shift = denominator.bit_length() - numerator.bit_length() + 55;
  Limbs rest = numerator.limbs_;
  Limbs divisor = denominator.limbs_;
  if (shift >= 0) rest = shifted_left(rest, shift);
  else divisor = shifted_left(divisor, -shift);
  std::uint64_t quotient = 0;
  // Binary long division: each step takes off the divisor times 2^bit where it fits, and what
  // stays in rest tells an exact half from more.
  for (int bit = 56; bit >= 0; --bit) {
    const Limbs step = shifted_left(divisor, bit);
    if (compare(rest, step) >= 0) {
      subtract(rest, step);
      quotient |= std::uint64_t{1} << bit;
    }
  }
  // Down to 53 bits, half to even; a remainder makes a half more than half.
  const int extra = std::bit_width(quotient) - 53;
  const std::uint64_t dropped = quotient & ((std::uint64_t{1} << extra) - 1);
  const std::uint64_t half = std::uint64_t{1} << (extra - 1);
  std::uint64_t kept = quotient >> extra;
  // For 1/3 the shift is 56 and the quotient has 55 bits ending in 01: extra is 2, dropped is 1,
  // half is 2, so kept stays. Rounding up to 2^53 still converts exactly.
  if (dropped > half || (dropped == half && (!rest.empty() || (kept & 1) != 0))) ++kept;
  return std::ldexp(static_cast<double>(kept), extra - shift);
}

}  // namespace hakohige

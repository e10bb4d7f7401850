#include "stats/exact_integer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace hakohige {

namespace {

constexpr int kLargestPower = 115;  // 10^115 < 2^383

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// m × 2^exponent rounded to a double, m with its top bit set; `sticky` says
// whether anything nonzero lies below m's last bit. Rounds once, to nearest,
// ties to even. Quotients of integers within the width lie between 2^-383
// and 2^383, where every double is normal: its 53 bits are m's top 53.
double rounded(std::uint64_t m, int exponent, bool sticky, bool negative) {
  constexpr int kDropped = 64 - 53;
  std::uint64_t kept = m >> kDropped;
  const bool half = ((m >> (kDropped - 1)) & 1U) != 0;
  const bool below_half = sticky || (m & ((std::uint64_t{1} << (kDropped - 1)) - 1)) != 0;
  if (half && (below_half || (kept & 1U) != 0)) ++kept;  // 2^53 at most: still exact
  const double value = std::ldexp(static_cast<double>(kept), exponent + kDropped);
  return negative ? -value : value;
}

}  // namespace

const ExactInteger& ExactInteger::power_of_ten(int n) {
  static const auto kPowers = [] {
    std::array<ExactInteger, kLargestPower + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  assert(n >= 0 && n <= kLargestPower);
  return kPowers[at(n)];
}

ExactInteger ExactInteger::of_unsigned(std::uint64_t high, std::uint64_t low) {
  ExactInteger r;
  r.limbs_[0] = static_cast<std::uint32_t>(low);
  r.limbs_[1] = static_cast<std::uint32_t>(low >> 32);
  r.limbs_[2] = static_cast<std::uint32_t>(high);
  r.limbs_[3] = static_cast<std::uint32_t>(high >> 32);
  return r;
}

std::optional<std::int64_t> ExactInteger::below_bits(int bits) const {
  const ExactInteger m = magnitude();
  if (m.bit_length() > bits) return std::nullopt;
  const auto low = static_cast<std::int64_t>(m.limbs_[0] | std::uint64_t{m.limbs_[1]} << 32);
  return is_negative() ? -low : low;
}

int ExactInteger::used_limbs() const {
  int n = kLimbs;
  while (n > 0 && limbs_[at(n - 1)] == 0) --n;
  return n;
}

int ExactInteger::bit_length() const {
  const int n = used_limbs();
  return n == 0 ? 0 : 32 * (n - 1) + std::bit_width(limbs_[at(n - 1)]);
}

ExactInteger ExactInteger::operator-() const {
  ExactInteger r;
  std::uint64_t carry = 1;
  for (int i = 0; i < kLimbs; ++i) {
    const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~limbs_[at(i)])} + carry;
    r.limbs_[at(i)] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return r;
}

ExactInteger& ExactInteger::operator+=(const ExactInteger& other) {
  std::uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const std::uint64_t t = std::uint64_t{limbs_[at(i)]} + other.limbs_[at(i)] + carry;
    limbs_[at(i)] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return *this;
}

ExactInteger& ExactInteger::operator*=(const ExactInteger& other) {
  // The product modulo 2^kBits, which is the two's complement product. For
  // two values that are not negative (most products here) only the limbs
  // in use take part.
  const bool small = !is_negative() && !other.is_negative();
  const int na = small ? used_limbs() : kLimbs;
  const int nb = small ? other.used_limbs() : kLimbs;
  std::array<std::uint32_t, kLimbs> r{};
  for (int i = 0; i < na; ++i) {
    std::uint64_t carry = 0;
    const int last = std::min(nb, kLimbs - i);
    for (int j = 0; j < last; ++j) {
      const std::uint64_t t = std::uint64_t{limbs_[at(i)]} * other.limbs_[at(j)] + r[at(i + j)] + carry;
      r[at(i + j)] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (i + nb < kLimbs) r[at(i + nb)] = static_cast<std::uint32_t>(carry);
  }
  limbs_ = r;
  return *this;
}

std::strong_ordering operator<=>(const ExactInteger& a, const ExactInteger& b) {
  if (a.is_negative() != b.is_negative()) return a.is_negative() ? std::strong_ordering::less : std::strong_ordering::greater;
  // Of one sign, two's complement orders as the unsigned limbs do.
  for (int i = ExactInteger::kLimbs - 1; i >= 0; --i) {
    if (a.limbs_[at(i)] != b.limbs_[at(i)]) return a.limbs_[at(i)] <=> b.limbs_[at(i)];
  }
  return std::strong_ordering::equal;
}

ExactInteger ExactInteger::shifted_left(int bits) const {
  ExactInteger r;
  const int limbs = bits / 32, rest = bits % 32;
  for (int i = kLimbs - 1; i >= limbs; --i) {
    std::uint32_t v = limbs_[at(i - limbs)] << rest;
    if (rest != 0 && i - limbs > 0) v |= limbs_[at(i - limbs - 1)] >> (32 - rest);
    r.limbs_[at(i)] = v;
  }
  return r;
}

void ExactInteger::double_in_place() {
  for (int i = kLimbs - 1; i > 0; --i) limbs_[at(i)] = limbs_[at(i)] << 1 | limbs_[at(i - 1)] >> 31;
  limbs_[0] <<= 1;
}

std::string ExactInteger::digits() const {
  // Nine digits at a time: the remainders of dividing by 10^9.
  constexpr std::uint32_t kChunk = 1'000'000'000;
  std::array<std::uint32_t, kLimbs> v = limbs_;
  std::string text;
  bool more = true;
  while (more) {
    std::uint64_t remainder = 0;
    more = false;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const std::uint64_t t = remainder << 32 | v[at(i)];
      v[at(i)] = static_cast<std::uint32_t>(t / kChunk);
      remainder = t % kChunk;
      more = more || v[at(i)] != 0;
    }
    for (int d = 0; d < 9 && (more || remainder != 0 || text.empty()); ++d) {
      text += static_cast<char>('0' + remainder % 10);
      remainder /= 10;
    }
  }
  std::reverse(text.begin(), text.end());
  return text;
}

Division divide(const ExactInteger& a, const ExactInteger& b) {
  assert(!a.is_negative() && !b.is_negative() && !b.is_zero());
  Division d;
  for (int i = a.bit_length() - 1; i >= 0; --i) {
    d.remainder.double_in_place();
    if (a.bit(i)) d.remainder.limbs_[0] |= 1U;
    if (d.remainder >= b) {
      d.remainder -= b;
      d.quotient.set_bit(i);
    }
  }
  return d;
}

double nearest_double(const ExactInteger& numerator, const ExactInteger& denominator) {
  assert(!denominator.is_zero());
  if (numerator.is_zero()) return 0;
  const bool negative = numerator.is_negative() != denominator.is_negative();
  ExactInteger n = numerator.magnitude(), d = denominator.magnitude();
  assert(n.bit_length() < ExactInteger::kBits - 2 && d.bit_length() < ExactInteger::kBits - 2);
  // Whole numbers of 53 bits are doubles, and IEEE division rounds their
  // quotient once (most means of a sheet's numbers).
  if (n.bit_length() <= 53 && d.bit_length() <= 53) {
    const double q = static_cast<double>(*n.below_bits(53)) / static_cast<double>(*d.below_bits(53));
    return negative ? -q : q;
  }
  // Both to one length, then n below 2d: the quotient is 2^exponent × n / d
  // with 1 <= n / d < 2, and its bits come one by one by long division.
  int exponent = n.bit_length() - d.bit_length();
  if (exponent >= 0) {
    d = d.shifted_left(exponent);
  } else {
    n = n.shifted_left(-exponent);
  }
  if (n < d) {
    n.double_in_place();
    --exponent;
  }
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) {
    bits <<= 1;
    if (n >= d) {
      bits |= 1U;
      n -= d;
    }
    n.double_in_place();
  }
  return rounded(bits, exponent - 63, !n.is_zero(), negative);
}

}  // namespace hakohige

#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace hakohige {

struct Division;

// A whole number of fixed width in two's complement, wide enough for what
// the statistics take on the decimals as written: values of up to 38
// digits on one scale, their sums, the count times the sum of their
// squares, and 10^76 (see written_decimal.h). Sums, differences and
// products wrap past the width, as unsigned integers do; the callers keep
// within it by the bounds they check first.
class ExactInteger {
 public:
  static constexpr int kLimbs = 12;
  static constexpr int kBits = 32 * kLimbs;

  constexpr ExactInteger() = default;
  // From any 64-bit integer (implicit, as an integer widens).
  constexpr ExactInteger(std::int64_t value) {  // NOLINT(google-explicit-constructor)
    const auto bits = static_cast<std::uint64_t>(value);
    limbs_[0] = static_cast<std::uint32_t>(bits);
    limbs_[1] = static_cast<std::uint32_t>(bits >> 32);
    const std::uint32_t fill = value < 0 ? ~std::uint32_t{0} : 0;
    for (int i = 2; i < kLimbs; ++i) limbs_[static_cast<std::size_t>(i)] = fill;
  }

  // A whole number of up to 128 bits that is not negative.
  static ExactInteger of_unsigned(std::uint64_t high, std::uint64_t low);
  // 10^n, 0 <= n <= 115.
  static const ExactInteger& power_of_ten(int n);

  bool is_negative() const { return (limbs_.back() >> 31) != 0; }
  // The value as a 64-bit integer, where its magnitude is below 2^bits (bits <= 63).
  std::optional<std::int64_t> below_bits(int bits) const;
  bool is_zero() const { return *this == ExactInteger(); }
  ExactInteger magnitude() const { return is_negative() ? -*this : *this; }
  // Bits of a value that is not negative: 0 for 0, 1 for 1, 3 for 5.
  int bit_length() const;

  ExactInteger operator-() const;
  ExactInteger& operator+=(const ExactInteger& other);
  ExactInteger& operator-=(const ExactInteger& other) { return *this += -other; }
  ExactInteger& operator*=(const ExactInteger& other);
  friend ExactInteger operator+(ExactInteger a, const ExactInteger& b) { return a += b; }
  friend ExactInteger operator-(ExactInteger a, const ExactInteger& b) { return a -= b; }
  friend ExactInteger operator*(ExactInteger a, const ExactInteger& b) { return a *= b; }

  friend bool operator==(const ExactInteger&, const ExactInteger&) = default;
  friend std::strong_ordering operator<=>(const ExactInteger& a, const ExactInteger& b);

  // For values that are not negative: shifted up by whole bits.
  ExactInteger shifted_left(int bits) const;
  bool bit(int index) const {
    return ((limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1U) != 0;
  }

  // The decimal digits of a value that is not negative ("0" for 0).
  std::string digits() const;

 private:
  void set_bit(int index) { limbs_[static_cast<std::size_t>(index / 32)] |= 1U << (index % 32); }
  void double_in_place();  // shifted left by one bit
  // The limbs up to the highest one that is not 0, for a value that is not negative.
  int used_limbs() const;

  friend Division divide(const ExactInteger& a, const ExactInteger& b);
  friend double nearest_double(const ExactInteger& numerator, const ExactInteger& denominator);

  std::array<std::uint32_t, kLimbs> limbs_{};
};

// a / b and its remainder, for a >= 0 and b > 0.
struct Division {
  ExactInteger quotient;
  ExactInteger remainder;
};
Division divide(const ExactInteger& a, const ExactInteger& b);

// The double nearest numerator / denominator (ties to the even one), the
// one division by which the statistics turn exact results into doubles;
// 0 for 0. The denominator is not 0; both magnitudes stay below
// 2^(kBits - 2).
double nearest_double(const ExactInteger& numerator, const ExactInteger& denominator);

// An exact number as a quotient of whole numbers, not necessarily in lowest
// terms; the denominator is positive.
struct Fraction {
  ExactInteger numerator;
  ExactInteger denominator = 1;
};

inline double nearest_double(const Fraction& f) { return nearest_double(f.numerator, f.denominator); }

}  // namespace hakohige

#pragma once

#include <cstdint>
#include <vector>

namespace hakohige {

// A whole number that is not negative, of any size: the numerators and
// denominators of binomial probabilities, b^n for a chance a/b, outgrow
// every fixed width. Only what those take: products and exact quotients
// by small factors, sums, and the one division into a double.
class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint32_t value);

  BigNatural& operator*=(std::uint32_t factor);
  // The quotient by a divisor that divides the number (the remainder is dropped).
  BigNatural& divide_exactly(std::uint32_t divisor);
  BigNatural& operator+=(const BigNatural& other);
  bool is_zero() const { return limbs_.empty(); }
  int bit_length() const;

  friend double nearest_double(const BigNatural& numerator, const BigNatural& denominator);

 private:
  void trim();
  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

// The double nearest numerator / denominator, ties to the even one, for a
// denominator that is not 0 and a quotient within the normal doubles (a
// quotient below them is rounded twice, which no probability shown meets).
double nearest_double(const BigNatural& numerator, const BigNatural& denominator);

}  // namespace hakohige

#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace hakohige {

// Values as the decimals they were written as: each double read as the
// shortest text that reads back as it (9.3, not 9.300000000000000711), all
// brought to one scale, so that sums and differences of them are exact.
// In doubles 9.3 - 8.7 is 0.6000000000000005, which the table's fifteen
// digits show as 0.600000000000001; on the decimals it is 0.6, and a value
// that lies on a fence lies on it.
struct CommonDecimals {
  std::vector<std::int64_t> scaled;  // value i is scaled[i] / 10^decimals, exactly
  int decimals = 0;
};

// Kept small enough that a few multiples and sums of the scaled values
// still fit 64 bits.
inline constexpr std::int64_t kMaxScaled = std::int64_t{1} << 59;

// None where a value is not finite, or its digits and the common scale take
// more than kMaxScaled.
std::optional<CommonDecimals> common_decimals(std::initializer_list<double> values);

// The value's digits on the scale 10^decimals: none where it has more
// decimals than that, is not finite or would take more than kMaxScaled.
std::optional<std::int64_t> scaled_to(double value, int decimals);

// scaled / (divisor * 10^decimals) as a double, rounded once where the
// integers are exact in doubles.
double decimal_quotient(std::int64_t scaled, int decimals, std::int64_t divisor = 1);

// a - b on the decimals written, rounded once; a - b in doubles where those
// decimals do not fit.
double decimal_difference(double a, double b);

}  // namespace hakohige

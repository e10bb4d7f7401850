#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/exact_integer.h"
#include "stats/summary.h"
#include "stats/written_decimal.h"

namespace hakohige {

// The spreads of sorted values and the fences of the 1.5 IQR rule, taken
// on the decimals as written (see written_decimal.h), so that 9.3 - 8.7 is
// 0.6 and a value on a fence lies on it; in doubles where the values they
// come from do not fit one scale. Zeros for no values.
struct QuartileSpread {
  Computed range;                     // maximum - minimum
  Computed interquartile_range;       // Q3 - Q1
  Computed semi_interquartile_range;  // half of it
  Computed lower_fence;               // Q1 - 1.5 IQR
  Computed upper_fence;               // Q3 + 1.5 IQR
};
QuartileSpread quartile_spread(std::span<const double> sorted);

// An outlier lies at or below the lower fence or at or above the upper one;
// the fences themselves count, as in the national entrance test. A value
// inside the box is never one, which matters only when IQR is 0: then the
// fences fall on the box and only values off it are outliers. The test is
// exact on the decimals as written, the value's included.
class OutlierTest {
 public:
  // The quartiles of sorted values; with none, nothing is an outlier.
  explicit OutlierTest(std::span<const double> sorted);
  bool operator()(double value) const;

 private:
  bool has_values_ = false;
  // Twice Q1 and Q3 and four times the fences on the scale 10^decimals:
  // Q1 - 1.5 IQR is (5 × 2Q1 - 3 × 2Q3) / 4, Q3 + 1.5 IQR (5 × 2Q3 - 3 × 2Q1) / 4.
  struct Scaled {
    int decimals = 0;
    ExactInteger twice_q1, twice_q3, four_lower, four_upper;
  };
  std::optional<Scaled> scaled_;
  // The same in 64 bits where the quartiles' values stay below 2^58 on
  // their scale, as a sheet's numbers do: the test of most values then
  // takes no wide arithmetic.
  struct Small {
    std::int64_t twice_q1, twice_q3, four_lower, four_upper;
  };
  std::optional<Small> small_;
  bool small_test(const WrittenDecimal& value, bool& outlier) const;
  // Where the quartiles or the value do not fit one scale.
  double q1_ = 0, q3_ = 0, lower_ = 0, upper_ = 0;
};

// The outliers of sorted values, ascending.
std::vector<double> outliers(std::span<const double> sorted);

// The most extreme values that are not outliers (see WhiskerEnds).

WhiskerEnds whisker_ends(std::span<const double> sorted);

// What a box plot marks of each series, as its switches ask: the outliers
// (and with them the whiskers' ends) and the mean.
std::vector<SeriesMarks> series_marks(const Summaries& summaries, bool outliers, bool mean);

// The statistics of sorted values.
SeriesStatistics statistics_of(std::span<const double> sorted);

}  // namespace hakohige

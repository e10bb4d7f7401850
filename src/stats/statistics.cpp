#include "stats/statistics.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "stats/dispersion.h"
#include "stats/quartile_positions.h"
#include "stats/quartiles.h"

namespace hakohige {

namespace {

constexpr double kFenceFactor = 1.5;
constexpr int kSmallBits = 58;
constexpr std::int64_t kSmallLimit = std::int64_t{1} << kSmallBits;

// The values that Q1 and Q3 come from: twice each quartile is the sum of
// the first two, or of the last two (a single position counts twice).
std::array<double, 4> quartile_sources(std::span<const double> sorted) {
  const QuartilePositions p = quartile_positions(static_cast<int>(sorted.size()));
  const auto at = [&](int n) { return sorted[static_cast<std::size_t>(n - 1)]; };
  return {at(p.lower_quartile.first), at(p.lower_quartile.last), at(p.upper_quartile.first),
          at(p.upper_quartile.last)};
}

}  // namespace

QuartileSpread quartile_spread(std::span<const double> sorted) {
  if (sorted.empty()) return {};
  QuartileSpread spread;
  if (const std::optional<FewDecimals<2>> d = few_decimals(std::array{sorted.front(), sorted.back()})) {
    spread.range = computed({d->scaled[1] - d->scaled[0], d->unit()});
  } else {
    spread.range = {sorted.back() - sorted.front(), std::nullopt};
  }

  const std::array<double, 4> sources = quartile_sources(sorted);
  if (const std::optional<FewDecimals<4>> d = few_decimals(sources)) {
    const ExactInteger q1 = d->scaled[0] + d->scaled[1], q3 = d->scaled[2] + d->scaled[3];  // twice each
    const ExactInteger unit = d->unit();
    spread.interquartile_range = computed({q3 - q1, 2 * unit});
    spread.semi_interquartile_range = computed({q3 - q1, 4 * unit});
    spread.lower_fence = computed({5 * q1 - 3 * q3, 4 * unit});
    spread.upper_fence = computed({5 * q3 - 3 * q1, 4 * unit});
    return spread;
  }
  // Values past one scale: in doubles, which may overflow to infinity.
  const FiveNumbers f = five_numbers(sorted);
  const double q1 = f.lower_quartile.value, q3 = f.upper_quartile.value;
  const double iqr = q3 - q1;
  spread.interquartile_range = {iqr, std::nullopt};
  spread.semi_interquartile_range = {iqr / 2, std::nullopt};
  spread.lower_fence = {q1 - kFenceFactor * iqr, std::nullopt};
  spread.upper_fence = {q3 + kFenceFactor * iqr, std::nullopt};
  return spread;
}

OutlierTest::OutlierTest(std::span<const double> sorted) : has_values_(!sorted.empty()) {
  if (!has_values_) return;
  if (const std::optional<FewDecimals<4>> d = few_decimals(quartile_sources(sorted))) {
    const ExactInteger q1 = d->scaled[0] + d->scaled[1], q3 = d->scaled[2] + d->scaled[3];
    scaled_ = Scaled{d->decimals, q1, q3, 5 * q1 - 3 * q3, 5 * q3 - 3 * q1};
    bool small = true;
    for (const ExactInteger& v : d->scaled) small = small && v.below_bits(kSmallBits).has_value();
    if (small) {
      // Sums of two below 2^59, the fences' numerators below 2^62.
      small_ = Small{*q1.below_bits(63), *q3.below_bits(63), *scaled_->four_lower.below_bits(63),
                     *scaled_->four_upper.below_bits(63)};
    }
  }
  const FiveNumbers f = five_numbers(sorted);
  const QuartileSpread spread = quartile_spread(sorted);
  q1_ = f.lower_quartile.value;
  q3_ = f.upper_quartile.value;
  lower_ = spread.lower_fence.value;
  upper_ = spread.upper_fence.value;
}

// The test in 64 bits, for a value of no more decimals than the quartiles
// that stays below 2^58 on their scale; false where it does not apply.
bool OutlierTest::small_test(const WrittenDecimal& w, bool& outlier) const {
  const int shift = scaled_->decimals - w.decimals;
  if (shift < 0 || shift > 17) return false;
  std::int64_t v = w.digits;
  for (int i = 0; i < shift; ++i) {
    if (v > kSmallLimit / 10 || v < -kSmallLimit / 10) return false;
    v *= 10;
  }
  if (v >= kSmallLimit || v <= -kSmallLimit) return false;
  const std::int64_t twice = 2 * v, four = 4 * v;
  outlier = !(twice >= small_->twice_q1 && twice <= small_->twice_q3) &&
            (four <= small_->four_lower || four >= small_->four_upper);
  return true;
}

bool OutlierTest::operator()(double value) const {
  if (!has_values_) return false;
  // Strictly between the quartiles' doubles the value's decimal is within
  // the quartiles themselves: each double is the nearest to its exact value.
  if (value > q1_ && value < q3_) return false;
  if (scaled_) {
    const std::optional<WrittenDecimal> w = written_decimal(value);
    if (bool outlier = false; w && small_ && small_test(*w, outlier)) return outlier;
    // The quartiles, or the value, brought to the scale of the other.
    const int decimals = w ? std::max(scaled_->decimals, w->decimals) : 0;
    const std::optional<ExactInteger> v =
        w && decimals <= kMaxScaledDigits ? on_scale(*w, decimals) : std::nullopt;
    if (v) {
      const ExactInteger twice = *v + *v, four = twice + twice;
      if (decimals == scaled_->decimals) {  // mostly: the value has no more decimals than the quartiles
        if (twice >= scaled_->twice_q1 && twice <= scaled_->twice_q3) return false;
        return four <= scaled_->four_lower || four >= scaled_->four_upper;
      }
      const ExactInteger& up = ExactInteger::power_of_ten(decimals - scaled_->decimals);
      if (twice >= scaled_->twice_q1 * up && twice <= scaled_->twice_q3 * up) return false;
      return four <= scaled_->four_lower * up || four >= scaled_->four_upper * up;
    }
  }
  if (value >= q1_ && value <= q3_) return false;
  return value <= lower_ || value >= upper_;
}

namespace {

// The outliers of sorted values are a run at each end: below the box a
// value is one when it is at most the lower fence, above it when it is at
// least the upper one, and the decimals written keep the order of the
// doubles. The first and the last value that are none bound the runs;
// every series with values has one (the median, or the lower of the two
// middle values, lies in the box).
struct Runs {
  std::size_t low = 0;   // outliers [0, low)
  std::size_t high = 0;  // outliers [high, size)
};

Runs outlier_runs(std::span<const double> sorted) {
  const OutlierTest is_outlier(sorted);
  Runs runs{0, sorted.size()};
  while (runs.low < sorted.size() && is_outlier(sorted[runs.low])) ++runs.low;
  while (runs.high > runs.low && is_outlier(sorted[runs.high - 1])) --runs.high;
  return runs;
}

}  // namespace

std::vector<double> outliers(std::span<const double> sorted) {
  const Runs runs = outlier_runs(sorted);
  std::vector<double> found(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(runs.low));
  found.insert(found.end(), sorted.begin() + static_cast<std::ptrdiff_t>(runs.high), sorted.end());
  return found;
}

WhiskerEnds whisker_ends(std::span<const double> sorted) {
  const Runs runs = outlier_runs(sorted);
  if (runs.low >= runs.high) return {};
  return {sorted[runs.low], sorted[runs.high - 1]};
}

std::vector<SeriesMarks> series_marks(const Summaries& summaries, bool outliers, bool mean) {
  std::vector<SeriesMarks> marks(summaries.size());
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    const std::vector<double>& sorted = summaries[i].sorted;
    if (sorted.empty()) continue;
    SeriesMarks& m = marks[i];
    m.whiskers = {sorted.front(), sorted.back()};
    if (outliers) {
      const Runs runs = outlier_runs(sorted);
      m.outliers_below = runs.low;
      m.outliers_above = sorted.size() - runs.high;
      if (runs.low < runs.high) m.whiskers = {sorted[runs.low], sorted[runs.high - 1]};
    }
    if (mean) m.mean = dispersion_of(sorted).mean.value;
  }
  return marks;
}

SeriesStatistics statistics_of(std::span<const double> sorted) {
  SeriesStatistics s;
  s.count = static_cast<int>(sorted.size());
  if (s.count == 0) return s;
  const Dispersion d = dispersion_of(sorted);
  const FiveNumbers f = five_numbers(sorted);
  const QuartileSpread spread = quartile_spread(sorted);
  s.mean = d.mean;
  s.variance = d.variance;
  s.standard_deviation = d.standard_deviation;
  s.minimum = f.minimum;
  s.lower_quartile = f.lower_quartile;
  s.median = f.median;
  s.upper_quartile = f.upper_quartile;
  s.maximum = f.maximum;
  s.range = spread.range;
  s.interquartile_range = spread.interquartile_range;
  s.semi_interquartile_range = spread.semi_interquartile_range;
  s.outliers = outliers(sorted);
  return s;
}

}  // namespace hakohige

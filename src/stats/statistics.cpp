#include "stats/statistics.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

#include "stats/dispersion.h"
#include "stats/written_decimal.h"

namespace hakohige {

namespace {

constexpr double kFenceFactor = 1.5;

}  // namespace

int series_count(const AnalysisState& state, int k) {
  const auto s = static_cast<std::size_t>(k);
  return state.HasSummary[s] ? std::clamp(state.SeriesCount[s], 0, kMaxValues) : 0;
}

std::span<const double> series_values(const AnalysisState& state, int k) {
  const auto s = static_cast<std::size_t>(k);
  return std::span(state.SeriesValue[s]).subspan(1, static_cast<std::size_t>(series_count(state, k)));
}

double series_mean(const AnalysisState& state, int k) { return mean_of(series_values(state, k)); }

// The quartiles, the fences and the differences between them are taken on
// the decimals written (see written_decimal.h), so that 9.3 - 8.7 is 0.6 and
// a value on a fence counts; in doubles where those do not fit.

double interquartile_range(const AnalysisState& state, int k) {
  if (series_count(state, k) == 0) return 0;
  const auto s = static_cast<std::size_t>(k);
  return decimal_difference(state.UpperQuartile[s], state.LowerQuartile[s]);
}

double semi_interquartile_range(const AnalysisState& state, int k) {
  if (series_count(state, k) == 0) return 0;
  const auto s = static_cast<std::size_t>(k);
  const std::optional<CommonDecimals> q = common_decimals({state.LowerQuartile[s], state.UpperQuartile[s]});
  if (!q) return interquartile_range(state, k) / 2;
  return decimal_quotient(q->scaled[1] - q->scaled[0], q->decimals, 2);
}

// Q1 - 1.5 IQR is (5 Q1 - 3 Q3) / 2, Q3 + 1.5 IQR is (5 Q3 - 3 Q1) / 2.
double lower_fence(const AnalysisState& state, int k) {
  if (series_count(state, k) == 0) return 0;
  const auto s = static_cast<std::size_t>(k);
  const std::optional<CommonDecimals> q = common_decimals({state.LowerQuartile[s], state.UpperQuartile[s]});
  if (!q) return state.LowerQuartile[s] - kFenceFactor * interquartile_range(state, k);
  return decimal_quotient(5 * q->scaled[0] - 3 * q->scaled[1], q->decimals, 2);
}

double upper_fence(const AnalysisState& state, int k) {
  if (series_count(state, k) == 0) return 0;
  const auto s = static_cast<std::size_t>(k);
  const std::optional<CommonDecimals> q = common_decimals({state.LowerQuartile[s], state.UpperQuartile[s]});
  if (!q) return state.UpperQuartile[s] + kFenceFactor * interquartile_range(state, k);
  return decimal_quotient(5 * q->scaled[1] - 3 * q->scaled[0], q->decimals, 2);
}

OutlierTest::OutlierTest(const AnalysisState& state, int k)
    : state_(state), k_(k), has_values_(series_count(state, k) > 0) {
  const auto s = static_cast<std::size_t>(k);
  q1_ = state.LowerQuartile[s];
  q3_ = state.UpperQuartile[s];
  if (has_values_) quartiles_ = common_decimals({q1_, q3_});
}

// 2v <= 5 Q1 - 3 Q3 or 2v >= 5 Q3 - 3 Q1, on one scale.
bool OutlierTest::fenced(std::int64_t v, std::int64_t q1, std::int64_t q3) {
  return 2 * v <= 5 * q1 - 3 * q3 || 2 * v >= 5 * q3 - 3 * q1;
}

bool OutlierTest::operator()(double value) const {
  if (!has_values_ || (value >= q1_ && value <= q3_)) return false;
  if (quartiles_) {
    if (const std::optional<std::int64_t> v = scaled_to(value, quartiles_->decimals)) {
      return fenced(*v, quartiles_->scaled[0], quartiles_->scaled[1]);
    }
  }
  // A value with more decimals than the quartiles: all three on its scale.
  if (const std::optional<CommonDecimals> d = common_decimals({q1_, q3_, value})) {
    return fenced(d->scaled[2], d->scaled[0], d->scaled[1]);
  }
  return value <= lower_fence(state_, k_) || value >= upper_fence(state_, k_);
}

bool is_outlier(const AnalysisState& state, int k, double value) { return OutlierTest(state, k)(value); }

std::vector<double> outliers(const AnalysisState& state, int k) {
  std::vector<double> found;
  const OutlierTest is_outlier(state, k);
  for (double v : series_values(state, k)) {
    if (is_outlier(v)) found.push_back(v);
  }
  std::sort(found.begin(), found.end());  // already so after the summary; cheap to be sure
  return found;
}

WhiskerEnds whisker_ends(const AnalysisState& state, int k) {
  // The median (or the lower of the two middle values) lies in the box, so
  // every series with values has at least one value that is no outlier.
  WhiskerEnds ends;
  bool any = false;
  const OutlierTest is_outlier(state, k);
  for (double v : series_values(state, k)) {
    if (is_outlier(v)) continue;
    ends.lower = any ? std::min(ends.lower, v) : v;
    ends.upper = any ? std::max(ends.upper, v) : v;
    any = true;
  }
  return ends;
}

}  // namespace hakohige

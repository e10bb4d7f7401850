#include "stats/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace hakohige {

namespace {

constexpr double kFenceFactor = 1.5;

// Positions 1 to N of a series that has a summary; none otherwise.
std::span<const double> values_of(const AnalysisState& state, int k) {
  const auto s = static_cast<std::size_t>(k);
  return std::span(state.SeriesValue[s]).subspan(1, static_cast<std::size_t>(series_count(state, k)));
}

}  // namespace

int series_count(const AnalysisState& state, int k) {
  const auto s = static_cast<std::size_t>(k);
  return state.HasSummary[s] ? std::clamp(state.SeriesCount[s], 0, kMaxValues) : 0;
}

double series_mean(const AnalysisState& state, int k) {
  const int n = series_count(state, k);
  if (n == 0) return 0;
  double sum = 0;
  for (double v : values_of(state, k)) sum += v;
  if (std::isfinite(sum)) return sum / n;
  // The sum went past the largest double: add the values scaled down by a
  // power of two (exact) so that 500 of the largest still fit, and scale
  // the mean back up.
  constexpr int kShift = 16;
  sum = 0;
  for (double v : values_of(state, k)) sum += std::ldexp(v, -kShift);
  return std::ldexp(sum / n, kShift);
}

double interquartile_range(const AnalysisState& state, int k) {
  if (series_count(state, k) == 0) return 0;
  const auto s = static_cast<std::size_t>(k);
  return state.UpperQuartile[s] - state.LowerQuartile[s];
}

double semi_interquartile_range(const AnalysisState& state, int k) { return interquartile_range(state, k) / 2; }

double lower_fence(const AnalysisState& state, int k) {
  if (series_count(state, k) == 0) return 0;
  return state.LowerQuartile[static_cast<std::size_t>(k)] - kFenceFactor * interquartile_range(state, k);
}

double upper_fence(const AnalysisState& state, int k) {
  if (series_count(state, k) == 0) return 0;
  return state.UpperQuartile[static_cast<std::size_t>(k)] + kFenceFactor * interquartile_range(state, k);
}

bool is_outlier(const AnalysisState& state, int k, double value) {
  if (series_count(state, k) == 0) return false;
  const auto s = static_cast<std::size_t>(k);
  if (value >= state.LowerQuartile[s] && value <= state.UpperQuartile[s]) return false;
  return value <= lower_fence(state, k) || value >= upper_fence(state, k);
}

std::vector<double> outliers(const AnalysisState& state, int k) {
  std::vector<double> found;
  for (double v : values_of(state, k)) {
    if (is_outlier(state, k, v)) found.push_back(v);
  }
  std::sort(found.begin(), found.end());  // already so after the summary; cheap to be sure
  return found;
}

WhiskerEnds whisker_ends(const AnalysisState& state, int k) {
  // The median (or the lower of the two middle values) lies in the box, so
  // every series with values has at least one value that is no outlier.
  WhiskerEnds ends;
  bool any = false;
  for (double v : values_of(state, k)) {
    if (is_outlier(state, k, v)) continue;
    ends.lower = any ? std::min(ends.lower, v) : v;
    ends.upper = any ? std::max(ends.upper, v) : v;
    any = true;
  }
  return ends;
}

}  // namespace hakohige

#include "summary/statistics.h"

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

// One "label：value" line, after a line feed unless it is the first.
void add_line(std::string& text, const char* label, const std::string& value) {
  if (!text.empty()) text += '\n';
  text += label;
  text += "：";
  text += value;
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
  return sum / n;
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

std::string column_tooltip(const AnalysisState& state, int k) {
  if (!is_present(state, k)) return {};
  const int n = series_count(state, k);
  std::string text;
  add_line(text, "個数", std::to_string(n));
  if (n == 0) {
    for (const char* label : {"平均値", "四分位範囲", "四分位偏差", "外れ値"}) add_line(text, label, "なし");
    return text;
  }
  add_line(text, "平均値", number_text(series_mean(state, k)));
  add_line(text, "四分位範囲", number_text(interquartile_range(state, k)));
  add_line(text, "四分位偏差", number_text(semi_interquartile_range(state, k)));
  std::string listed;
  for (double v : outliers(state, k)) {
    if (!listed.empty()) listed += "、";
    listed += number_text(v);
  }
  add_line(text, "外れ値", listed.empty() ? "なし" : listed);
  return text;
}

int column_at(double x_twips, double scale_width) {
  if (!(scale_width > 0) || !std::isfinite(scale_width)) return -1;
  const double column = std::floor((x_twips - 1800) / (scale_width / 14.6));
  if (!(column >= 0 && column < kSeriesSlots)) return -1;
  return static_cast<int>(column);
}

}  // namespace hakohige

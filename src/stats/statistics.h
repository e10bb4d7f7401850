#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "stats/written_decimal.h"

namespace hakohige {

// Further statistics of series k, read from the state after the summary
// has sorted and summarised it. A series without a summary has count 0,
// and every other figure of it is 0 or empty.

int series_count(const AnalysisState& state, int k);
// Its values, positions 1 to N, ascending; none without a summary.
std::span<const double> series_values(const AnalysisState& state, int k);
double series_mean(const AnalysisState& state, int k);

// Q3 - Q1, and half of it.
double interquartile_range(const AnalysisState& state, int k);
double semi_interquartile_range(const AnalysisState& state, int k);

// Q1 - 1.5 IQR and Q3 + 1.5 IQR.
double lower_fence(const AnalysisState& state, int k);
double upper_fence(const AnalysisState& state, int k);

// An outlier lies at or below the lower fence or at or above the upper one;
// the fences themselves count, as in the national entrance test. A value
// inside the box is never one, which matters only when IQR is 0: then the
// fences fall on the box and only values off it are outliers.
bool is_outlier(const AnalysisState& state, int k, double value);

// The same test for many values of series k, its quartiles read once.
class OutlierTest {
 public:
  OutlierTest(const AnalysisState& state, int k);
  bool operator()(double value) const;

 private:
  static bool fenced(std::int64_t v, std::int64_t q1, std::int64_t q3);

  const AnalysisState& state_;
  int k_;
  bool has_values_;
  double q1_ = 0, q3_ = 0;
  std::optional<CommonDecimals> quartiles_;
};

// The outliers of series k, ascending.
std::vector<double> outliers(const AnalysisState& state, int k);

// The most extreme values of series k that are not outliers, where the
// whisker ends when outliers are drawn apart. Without outliers these are
// the minimum and the maximum.
struct WhiskerEnds {
  double lower = 0;
  double upper = 0;
};
WhiskerEnds whisker_ends(const AnalysisState& state, int k);

}  // namespace hakohige

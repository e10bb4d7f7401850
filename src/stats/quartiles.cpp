#include "stats/quartiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hakohige {

namespace {

// Whether any sort gives the exchange sort's order: values that compare
// equal are then the same bits, so where each lands cannot differ. Only a
// NaN, or a 0 beside a -0, can tell the two apart.
bool any_sort_will_do(const double* first, const double* last) {
  bool plus_zero = false, minus_zero = false;
  for (const double* p = first; p != last; ++p) {
    if (std::isnan(*p)) return false;
    if (*p == 0) (std::signbit(*p) ? minus_zero : plus_zero) = true;
  }
  return !(plus_zero && minus_zero);
}

}  // namespace

void SortSeries(AnalysisState& state, int k) {
  auto& v = state.SeriesValue[static_cast<std::size_t>(k)];
  const int n = state.SeriesCount[static_cast<std::size_t>(k)];
  if (n > 1 && any_sort_will_do(&v[1], &v[1] + n)) {
    std::sort(&v[1], &v[1] + n);
    return;
  }
  // The exchange sort itself: at most 124,750 comparisons for 500 values,
  // and it keeps even -0 and 0 exactly where the textbook method puts them.
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (v[i] > v[j]) {
        state.ScratchValue = v[i];
        v[i] = v[j];
        v[j] = state.ScratchValue;
      }
    }
  }
}

namespace {

// Mean of two positions: their sum divided by 2, in double precision.
double mean_of(double a, double b) { return (a + b) / 2; }

}  // namespace

void SummarizeSeries(AnalysisState& state, int k) {
  const auto s = static_cast<std::size_t>(k);
  const auto& v = state.SeriesValue[s];
  const int n = state.SeriesCount[s];
  state.HasSummary[s] = n > 0;
  if (n == 0) return;
  if (n == 1) {
    state.MinValue[s] = state.LowerQuartile[s] = state.MedianValue[s] = state.UpperQuartile[s] =
        state.MaxValue[s] = v[1];
    state.HalfCount[s] = 0;
    return;
  }

  state.MinValue[s] = v[1];
  state.MaxValue[s] = v[static_cast<std::size_t>(n)];
  if (n % 2 == 0) {
    state.MedianValue[s] = mean_of(v[n / 2], v[n / 2 + 1]);
    state.HalfCount[s] = n / 2;
  } else {
    state.MedianValue[s] = v[(n + 1) / 2];
    state.HalfCount[s] = (n - 1) / 2;
  }
  const int h = state.HalfCount[s];
  if (h % 2 == 0) {
    state.LowerQuartile[s] = mean_of(v[h / 2], v[h / 2 + 1]);
    state.UpperQuartile[s] = mean_of(v[n - h / 2], v[n - h / 2 + 1]);
  } else {
    state.LowerQuartile[s] = v[(h + 1) / 2];
    state.UpperQuartile[s] = v[n - (h + 1) / 2 + 1];
  }
}

}  // namespace hakohige

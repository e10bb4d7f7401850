#include "stats/quartiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hakohige {

void SortSeries(AnalysisState& state, int k) {
  // The exchange sort of the textbook never moves a value past an equal
  // one, so where it puts each value depends only on the values. Every
  // value here came through the leading-number rule, which gives finite
  // numbers and never -0: values that compare equal are the same bits, and
  // any ascending sort gives the exchange sort's positions.
  auto& v = state.SeriesValue[static_cast<std::size_t>(k)];
  const int n = state.SeriesCount[static_cast<std::size_t>(k)];
  if (n > 1) std::sort(&v[1], &v[1] + n);
}

namespace {

// Mean of two positions: their sum divided by 2, in double precision. A sum
// beyond the largest double halves each value first instead; that is exact
// for such magnitudes, so the mean is still the correctly rounded one.
double mean_of(double a, double b) {
  const double sum = a + b;
  if (std::isfinite(sum)) return sum / 2;
  return a / 2 + b / 2;
}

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

void summarize_present_series(AnalysisState& state) {
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (!is_present(state, k)) continue;
    SortSeries(state, k);
    SummarizeSeries(state, k);
  }
}

}  // namespace hakohige

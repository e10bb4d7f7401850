#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/cell_value.h"

namespace hakohige {

inline constexpr int kSeriesSlots = 12;     // series k: 0 to 11
inline constexpr int kPositionSlots = 501;  // position n: 0 to 500, 0 never written
inline constexpr int kMaxValues = 500;
inline constexpr int kStepSlots = 13;       // step index i: 0 to 12, 0 never written

template <typename T>
using PerSeries = std::array<T, kSeriesSlots>;
template <typename T>
using SeriesGrid = std::array<std::array<T, kPositionSlots>, kSeriesSlots>;

// The one record of the data set and its results. A plain aggregate: every
// stage reads and writes it directly, and what one stage leaves is what the
// next one reads. Value-initialised, everything is unset (0 / empty).
struct AnalysisState {
  SeriesGrid<hakohige::CellValue> CellValue{};  // raw cell (k, n): column k + 2, row n + 1
  hakohige::CellValue DataTitle{};              // A1
  hakohige::CellValue DataUnit{};               // A2
  PerSeries<hakohige::CellValue> SeriesName{};  // row 1 of column k + 2; decides presence
  std::string SheetName;
  SeriesGrid<double> SeriesValue{};             // positions 1 to SeriesCount(k)
  double AxisBottom = 0.0;
  double AxisTop = 0.0;
  PerSeries<double> MinValue{};
  PerSeries<double> LowerQuartile{};
  PerSeries<double> MedianValue{};
  PerSeries<double> UpperQuartile{};
  PerSeries<double> MaxValue{};
  PerSeries<int> SeriesCount{};
  PerSeries<int> HalfCount{};
  int StepIndex = 0;
  std::array<std::int16_t, kStepSlots> StepTable{};

  // Whether the five numbers of series k describe values of the last summary
  // run; false for a series without values, which then has no summary.
  PerSeries<bool> HasSummary{};
};

// Series k is present exactly when its name is not equal to the empty text.
inline bool is_present(const AnalysisState& state, int k) {
  return !is_empty_text(state.SeriesName[static_cast<std::size_t>(k)]);
}

// The candidate axis steps that start-up puts into StepTable(1) to (12).
inline constexpr std::array<std::int16_t, kStepSlots> kStepTable = {0, 1, 2, 3, 4, 5, 10, 20, 50, 100, 1000, 5000, 10000};

}  // namespace hakohige

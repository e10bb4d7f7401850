#pragma once

#include <string>

namespace hakohige {

// Positions 1 to N of a sorted series, both ends included; empty when
// first > last.
struct PositionRange {
  int first = 1;
  int last = 0;
  int size() const { return last >= first ? last - first + 1 : 0; }
  bool contains(int n) const { return n >= first && n <= last; }
  bool operator==(const PositionRange&) const = default;
};

// Where SummarizeSeries takes the median and the quartiles of N values
// from: the median from the middle (one position, or the two whose mean it
// is), the quartiles from the middle of the lower and the upper half of H
// values each; for an odd N the median belongs to neither half. One value
// has no halves and is its own quartile; no values have no positions.
struct QuartilePositions {
  int count = 0;  // N
  int half = 0;   // H
  PositionRange median;
  PositionRange lower_half, upper_half;
  PositionRange lower_quartile, upper_quartile;
};

QuartilePositions quartile_positions(int count);

// One line of Japanese that says where they are for this count, e.g.
// 「9個：中央値は5番目（どちらの半分にも入れない）。下位4個（1〜4番目）の中央値は
// 2番目と3番目の平均、上位4個（6〜9番目）の中央値は7番目と8番目の平均」.
std::string quartile_explanation(int count);

}  // namespace hakohige

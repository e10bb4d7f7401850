#pragma once

// What the statistics give for the frequency table, the quartiles other
// tools find and the coin test, as plain values that the figures draw.

#include <cstdint>
#include <optional>
#include <vector>

#include "stats/written_decimal.h"

namespace hakohige {

// One row of a 度数分布表: a class 以上〜未満, its 階級値 (the middle of its
// ends), its 度数, and the shares of all values: 相対度数 (count / n) and
// 累積相対度数 (cumulative / n), exact fractions as the nearest double.
struct FrequencyRow {
  double from = 0, to = 0;
  Computed value;
  int count = 0;
  Computed relative;
  int cumulative = 0;
  Computed cumulative_relative;
};

// The table of a series on the histogram's classes, with what textbooks
// read off it: the 最頻値 (the 階級値 of the most frequent class, each of
// them where several are), the mean from the table, Σ 階級値 × 度数 / n,
// and the mean of the data beside it. The means are exact on the decimals
// as written (the ends as the classes keep them), then the nearest double.
struct FrequencyTable {
  std::vector<FrequencyRow> rows;
  int total = 0;
  std::vector<Computed> modes;  // ascending; none without values
  Computed mean_from_table;     // 0 without values
  Computed mean;
  bool has_values() const { return total > 0; }
};
// Q1 and Q3 by one way of finding them.
struct QuartilePair {
  Computed lower, upper;
};

// The quartiles of sorted values as other tools find them, beside the
// textbook's (the medians of the halves, the median of an odd count in
// neither). Position h counts from 1; a position between two values takes
// the value that far between them (x⌊h⌋ + (h − ⌊h⌋)(x⌊h⌋+1 − x⌊h⌋)).
//  - inclusive (a spreadsheet's QUARTILE and QUARTILE.INC): h = 1 + (N − 1)p;
//  - exclusive (QUARTILE.EXC): h = (N + 1)p, undefined unless 1 <= h <= N
//    for both, that is for N >= 3;
//  - hinges: the medians of the halves, the median of an odd count in
//    both; one value is its own quartile.
// All on the decimals as written, then the nearest double; none for no
// values.
struct QuartileMethods {
  QuartilePair textbook, inclusive, hinges;
  std::optional<QuartilePair> exclusive;
};
// A chance a / b in lowest terms, 0 <= a <= b < 2^32: the chance of a
// success in one trial, or the level of a test.
struct Chance {
  std::uint32_t numerator = 1;
  std::uint32_t denominator = 2;
  double value() const { return static_cast<double>(numerator) / denominator; }
  bool operator==(const Chance&) const = default;
};

// Which outcomes of n trials count as at least as extreme as k successes:
// k or more, k or fewer, or (both sides) those at least as far from the
// expected n·p as k is, |j − n·p| >= |k − n·p|.
enum class Tail { Upper, Lower, Both };

// A test as the lesson does it: the outcomes' counts (simulated or given),
// how many of them lie in the tail, that share of all runs as the
// probability (exact, count / runs), and the judgement at the level: the
// assumption is rejected when the probability is at or below it.
struct CoinTest {
  int trials = 0;
  int observed = 0;
  Chance p;
  Tail tail = Tail::Upper;
  Chance level{1, 20};
  std::vector<long long> counts;  // of outcomes 0 … trials
  long long runs = 0;             // their sum, below kMaxGivenRuns
  long long in_tail = 0;
  std::vector<bool> outcome_in_tail;  // of outcomes 0 … trials
  Computed simulated;  // in_tail / runs
  double exact = 0;
  bool rejected = false;
};
}  // namespace hakohige

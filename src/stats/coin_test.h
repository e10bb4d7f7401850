#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/written_decimal.h"

namespace hakohige {

// A chance a / b in lowest terms, 0 <= a <= b < 2^32: the chance of a
// success in one trial, or the level of a test.
struct Chance {
  std::uint32_t numerator = 1;
  std::uint32_t denominator = 2;
  double value() const { return static_cast<double>(numerator) / denominator; }
  bool operator==(const Chance&) const = default;
};

// The chance of numerator / denominator as typed, in lowest terms; none
// above 1 or past 32 bits.
std::optional<Chance> chance_of(std::uint64_t numerator, std::uint64_t denominator);

// The chance as a text: 1/2 as "1/2", 0.3 as "0.3" where b is a power of
// ten, else "a/b".
std::string chance_text(const Chance& chance);

// Which outcomes of n trials count as at least as extreme as k successes:
// k or more, k or fewer, or (both sides) those at least as far from the
// expected n·p as k is, |j − n·p| >= |k − n·p|.
enum class Tail { Upper, Lower, Both };

bool in_tail(int outcome, int trials, int observed, const Chance& p, Tail tail);

inline constexpr int kMaxCoinTrials = 1000;
inline constexpr int kMaxCoinRepeats = 100000;
inline constexpr long long kMaxGivenRuns = 1'000'000'000;  // counts typed from a printed table

// How often each outcome 0 … trials came in `repeats` simulated runs of
// `trials` trials. The engine is std::mt19937_64 seeded with `seed`; its
// outputs x go to the trials in order (the first run's trials, then the
// second's, …), and a trial succeeds when x · b < a · 2^64, that is with
// the chance a / b exactly.
std::vector<long long> simulate_trials(int trials, const Chance& p, long long repeats, std::uint64_t seed);

// The exact probability that `trials` trials with chance p give an outcome
// in the tail: Σ C(n, j) a^j (b − a)^(n − j) / b^n over the tail, the
// double nearest it.
double exact_tail_probability(int trials, int observed, const Chance& p, Tail tail);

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
  Computed simulated;  // in_tail / runs
  double exact = 0;
  bool rejected = false;
};
CoinTest coin_test(int trials, int observed, const Chance& p, Tail tail, const Chance& level,
                   std::vector<long long> counts);

}  // namespace hakohige

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/unit_results.h"

namespace hakohige {

// The chance of numerator / denominator as typed, in lowest terms; none
// above 1 or past 32 bits.
std::optional<Chance> chance_of(std::uint64_t numerator, std::uint64_t denominator);

// The chance as a text: 1/2 as "1/2", 0.3 as "0.3" where b is a power of
// ten, else "a/b".
std::string chance_text(const Chance& chance);

// Whether the outcome lies in the tail (see Tail).
bool in_tail(int outcome, int trials, int observed, const Chance& p, Tail tail);

inline constexpr int kMaxCoinTrials = 1000;
inline constexpr int kMaxCoinRepeats = 100000;
// Trials of all runs together: a fifth of a second of drawing at most, so
// that a view redraws at once.
inline constexpr long long kMaxCoinDraws = 20'000'000;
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

// The test of the counts (see CoinTest).
CoinTest coin_test(int trials, int observed, const Chance& p, Tail tail, const Chance& level,
                   std::vector<long long> counts);

}  // namespace hakohige

#include "stats/coin_test.h"

#include <numeric>
#include <random>

#include "stats/big_natural.h"

namespace hakohige {

std::optional<Chance> chance_of(std::uint64_t numerator, std::uint64_t denominator) {
  if (denominator == 0 || numerator > denominator) return std::nullopt;
  const std::uint64_t common = std::gcd(numerator, denominator);
  if (common != 0) numerator /= common, denominator /= common;
  if (numerator == 0) denominator = 1;
  if (denominator > UINT32_MAX) return std::nullopt;
  return Chance{static_cast<std::uint32_t>(numerator), static_cast<std::uint32_t>(denominator)};
}

std::string chance_text(const Chance& chance) {
  if (chance.numerator == 0) return "0";
  if (chance.numerator == chance.denominator) return "1";
  int decimals = 0;
  std::uint64_t d = chance.denominator;
  std::uint64_t scaled = chance.numerator;
  // a/b with b = 2^i 5^j is a decimal of max(i, j) places; show it so
  // when that is short.
  while (d % 2 == 0 || d % 5 == 0) {
    if (d % 10 == 0) d /= 10;
    else if (d % 2 == 0) d /= 2, scaled *= 5;
    else d /= 5, scaled *= 2;
    ++decimals;
  }
  if (d != 1 || decimals > 6) return std::to_string(chance.numerator) + "/" + std::to_string(chance.denominator);
  const std::string digits = std::to_string(scaled);
  const auto places = static_cast<std::size_t>(decimals);
  const std::string padded = std::string(digits.size() <= places ? places + 1 - digits.size() : 0, '0') + digits;
  return padded.substr(0, padded.size() - places) + "." + padded.substr(padded.size() - places);
}

bool in_tail(int outcome, int trials, int observed, const Chance& p, Tail tail) {
  switch (tail) {
    case Tail::Upper: return outcome >= observed;
    case Tail::Lower: return outcome <= observed;
    case Tail::Both: break;
  }
  // |j − n a / b| >= |k − n a / b|, times b.
  const long long expected = static_cast<long long>(trials) * p.numerator;
  const long long b = p.denominator;
  return std::llabs(outcome * b - expected) >= std::llabs(observed * b - expected);
}

std::vector<long long> simulate_trials(int trials, const Chance& p, long long repeats, std::uint64_t seed) {
  std::vector<long long> counts(static_cast<std::size_t>(trials) + 1, 0);
  std::mt19937_64 engine(seed);
  // x < a · 2^64 / b, that is x < ⌈a · 2^64 / b⌉, which is below 2^64 for
  // a < b; a = b succeeds always. The quotient is taken 32 bits at a time.
  const std::uint64_t a = p.numerator, b = p.denominator;
  const bool always = a == b;
  const std::uint64_t high = (a << 32) / b, rest = (a << 32) % b;
  const std::uint64_t low = (rest << 32) / b, last = (rest << 32) % b;
  const std::uint64_t threshold = always ? 0 : (high << 32 | low) + (last != 0 ? 1 : 0);
  for (long long r = 0; r < repeats; ++r) {
    int successes = 0;
    for (int t = 0; t < trials; ++t) {
      const std::uint64_t x = engine();
      if (always || x < threshold) ++successes;
    }
    ++counts[static_cast<std::size_t>(successes)];
  }
  return counts;
}

double exact_tail_probability(int trials, int observed, const Chance& p, Tail tail) {
  const std::uint32_t a = p.numerator, b = p.denominator, c = b - a;
  // A certain outcome: all trials fail, or all succeed.
  if (a == 0 || c == 0) return in_tail(a == 0 ? 0 : trials, trials, observed, p, tail) ? 1 : 0;
  // term_j = C(n, j) a^j c^(n − j); term_(j+1) = term_j (n − j) a / ((j + 1) c).
  BigNatural term(1), denominator(1), sum;
  for (int i = 0; i < trials; ++i) term *= c, denominator *= b;
  for (int j = 0; j <= trials; ++j) {
    if (in_tail(j, trials, observed, p, tail)) sum += term;
    if (j == trials) break;
    term *= static_cast<std::uint32_t>(trials - j);
    term *= a;
    term.divide_exactly(static_cast<std::uint32_t>(j + 1));
    term.divide_exactly(c);
  }
  return nearest_double(sum, denominator);
}

CoinTest coin_test(int trials, int observed, const Chance& p, Tail tail, const Chance& level,
                   std::vector<long long> counts) {
  CoinTest test;
  test.trials = trials;
  test.observed = observed;
  test.p = p;
  test.tail = tail;
  test.level = level;
  test.counts = std::move(counts);
  for (std::size_t j = 0; j < test.counts.size(); ++j) {
    test.runs += test.counts[j];
    test.outcome_in_tail.push_back(in_tail(static_cast<int>(j), trials, observed, p, tail));
    if (test.outcome_in_tail.back()) test.in_tail += test.counts[j];
  }
  if (test.runs > 0) {
    test.simulated = computed({test.in_tail, test.runs});
    // in_tail / runs <= a / b in whole numbers: runs stay below 2^31.
    test.rejected = static_cast<std::uint64_t>(test.in_tail) * level.denominator <=
                    static_cast<std::uint64_t>(test.runs) * level.numerator;
  }
  test.exact = exact_tail_probability(trials, observed, p, tail);
  return test;
}

}  // namespace hakohige

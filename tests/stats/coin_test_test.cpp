#include "stats/coin_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "stats/coin_text.h"

namespace hakohige {
namespace {

// Python's fractions over math.comb, then the nearest double.
TEST(CoinTest, ExactTailProbabilities) {
  struct Case {
    int n, k;
    Chance p;
    Tail tail;
    double probability;
  };
  const Case cases[] = {
      {20, 15, {1, 2}, Tail::Upper, 0.020694732666015625},
      {20, 15, {1, 2}, Tail::Both, 0.04138946533203125},
      {10, 0, {1, 6}, Tail::Lower, 0.16150558288984573},
      {30, 4, {3, 10}, Tail::Both, 0.07020749078422067},      // |j − 9| >= 5: 0 to 4 and 14 to 30
      {1000, 320, {3, 10}, Tail::Upper, 0.08978432977036914},  // b^n far beyond any fixed width
      {50, 50, {1, 2}, Tail::Upper, 8.881784197001252e-16},
      {7, 3, {0, 1}, Tail::Upper, 0},  // a chance of 0: every run has no success
      {7, 7, {1, 1}, Tail::Upper, 1},
      {7, 6, {1, 1}, Tail::Lower, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "," << c.k << " p=" << c.p.numerator << "/" << c.p.denominator);
    EXPECT_EQ(exact_tail_probability(c.n, c.k, c.p, c.tail), c.probability);
  }
}

// The counts an independent Python mt19937_64 gives for the documented
// rule: outputs in order, a trial succeeds when x · b < a · 2^64.
TEST(CoinTest, SimulationFollowsTheDocumentedStream) {
  std::mt19937_64 standard;  // the standard fixes its 10000th output
  standard.discard(9999);
  EXPECT_EQ(standard(), 9981545732273789042ULL);

  std::vector<long long> twenty(21, 0);
  twenty[8] = 1, twenty[11] = 2, twenty[12] = 2;
  EXPECT_EQ(simulate_trials(20, {1, 2}, 5, 7), twenty);
  EXPECT_EQ(simulate_trials(10, {1, 6}, 10, 2025), (std::vector<long long>{1, 6, 2, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(simulate_trials(3, {1, 1}, 4, 1), (std::vector<long long>{0, 0, 0, 4}));
  EXPECT_EQ(simulate_trials(3, {0, 1}, 4, 1), (std::vector<long long>{4, 0, 0, 0}));
}

// With many runs the simulated tail lies near the exact one: within four
// standard errors, sqrt(P (1 − P) / m), for the seeds tried.
TEST(CoinTest, SimulatedTailNearTheExactOne) {
  for (const long long runs : {1000LL, 100000LL}) {
    for (const std::uint64_t seed : {1ULL, 42ULL, 20250118ULL}) {
      SCOPED_TRACE(testing::Message() << runs << " runs, seed " << seed);
      const CoinTest test = coin_test(20, 14, {1, 2}, Tail::Upper, {1, 20}, simulate_trials(20, {1, 2}, runs, seed));
      EXPECT_EQ(test.runs, runs);
      const double error = std::sqrt(test.exact * (1 - test.exact) / static_cast<double>(runs));
      EXPECT_LE(std::fabs(test.simulated.value - test.exact), 4 * error);
    }
  }
}

TEST(CoinTest, JudgementAtTheLevelInTheLessonsWords) {
  std::vector<long long> counts(21, 0);
  counts[10] = 979, counts[15] = 15, counts[17] = 6;  // 21 of 1000 at 15 or more
  const CoinTest rejected = coin_test(20, 15, {1, 2}, Tail::Upper, {1, 20}, counts);
  EXPECT_EQ(rejected.in_tail, 21);
  EXPECT_EQ(rejected.simulated.value, 0.021);
  EXPECT_TRUE(rejected.rejected);
  EXPECT_EQ(coin_judgement(rejected),
            "『表と裏の出やすさは同じ』という仮定のもとで、20 回中、表が 15 回以上出る確率は 0.021 で、基準の 0.05 "
            "以下なので、仮定は正しくなかったと判断してよい。つまり、表が出やすいと判断してよい。");

  const CoinTest kept = coin_test(20, 15, {1, 2}, Tail::Both, {1, 100}, counts);
  EXPECT_EQ(tail_text(kept), "15 回以上または 5 回以下");
  EXPECT_FALSE(kept.rejected);
  EXPECT_EQ(coin_judgement(kept),
            "『表と裏の出やすさは同じ』という仮定のもとで、20 回中、表が 15 回以上または 5 回以下出る確率は 0.021 "
            "で、基準の 0.01 より大きいので、仮定は正しくなかったとは言えない。つまり、表と裏の出やすさには違いがある"
            "とは言えない。");

  // At the level exactly: 50 of 1000 is 0.05, which rejects.
  std::vector<long long> at_level(11, 0);
  at_level[0] = 50, at_level[5] = 950;
  const CoinTest edge = coin_test(10, 0, {1, 6}, Tail::Lower, {1, 20}, at_level);
  EXPECT_TRUE(edge.rejected);
  EXPECT_EQ(assumption_text(edge.p), "『1 回に表が出る確率は 1/6』");
}

TEST(CoinTest, ChancesInLowestTermsAndAsText) {
  EXPECT_EQ(chance_of(50, 100), (Chance{1, 2}));
  EXPECT_EQ(chance_of(0, 7), (Chance{0, 1}));
  EXPECT_FALSE(chance_of(3, 2));
  EXPECT_FALSE(chance_of(1, 0));
  EXPECT_FALSE(chance_of(1, 10'000'000'000ULL));
  EXPECT_EQ(chance_text({1, 2}), "0.5");
  EXPECT_EQ(chance_text({1, 20}), "0.05");
  EXPECT_EQ(chance_text({3, 8}), "0.375");
  EXPECT_EQ(chance_text({1, 6}), "1/6");
  EXPECT_EQ(chance_text({1, 1}), "1");
  EXPECT_EQ(ratio_text(21, 1000), "0.021");
  EXPECT_EQ(ratio_text(1, 3), "約 0.3333");
}

}  // namespace
}  // namespace hakohige

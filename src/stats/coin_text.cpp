/*
 * Puts the figures of a finished coin test into Japanese sentences. The judgement joins the
 * assumption, the tail and the simulated share of runs, each worded by its own function, and takes
 * its verdict from the flag already set in the test. Nothing is simulated or decided again here.
 */
#include "stats/coin_text.h"

#include <cmath>

#include "stats/shown_digits.h"

namespace hakohige {

std::string ratio_text(std::uint64_t numerator, std::uint64_t denominator) {
  if (const std::optional<Chance> chance = chance_of(numerator, denominator)) {
    const std::string exact = chance_text(*chance);
    // A slash means the decimal does not end within six places, so 1/3 goes on to be rounded while
    // 21/1000 returns as "0.021".
    if (exact.find('/') == std::string::npos) return exact;
  }
  const Fraction fraction{ExactInteger::of_unsigned(0, numerator), ExactInteger::of_unsigned(0, denominator)};
  return "約 " + round_half_up(computed(fraction), 4).text;
}

std::string probability_text(double probability) {
  const RoundedNumber rounded = round_half_up({probability, std::nullopt}, 4);
  return rounded.exact ? rounded.text : "約 " + rounded.text;
}

std::string tail_text(const CoinTest& test) {
  const std::string k = std::to_string(test.observed) + " 回";
  switch (test.tail) {
    case Tail::Upper: return k + "以上";
    case Tail::Lower: return k + "以下";
    case Tail::Both: break;
  }
  // The other side's end: the outcome nearest the middle that is in the
  // tail on the far side of n·p from k.
  const long long expected = static_cast<long long>(test.trials) * test.p.numerator;
  const bool k_above = static_cast<long long>(test.observed) * test.p.denominator >= expected;
  const int step = k_above ? -1 : 1;
  int other = -1;
  // Walks from the far end towards the middle, as subtracting step moves j away from k's side.
  // With 20 trials, p = 1/2 and k = 15, j = 0 to 5 are in the tail and 6 stops the loop. If the
  // far end itself is outside, other stays -1 and one side is named, as for k = 5 of 10 at 1/10.
  for (int j = k_above ? 0 : test.trials; j >= 0 && j <= test.trials; j -= step) {
    const bool far_side = k_above ? static_cast<long long>(j) * test.p.denominator < expected
                                  : static_cast<long long>(j) * test.p.denominator > expected;
    if (!far_side || !in_tail(j, test.trials, test.observed, test.p, test.tail)) break;
    other = j;
  }
  const std::string near = k + (k_above ? "以上" : "以下");
  if (other < 0) return near;
  return near + "または " + std::to_string(other) + " 回" + (k_above ? "以下" : "以上");
}

std::string assumption_text(const Chance& p) {
  // Matches lowest terms only, the form chance_of() gives.
  if (p == Chance{1, 2}) return "『表と裏の出やすさは同じ』";
  return "『1 回に表が出る確率は " + chance_text(p) + "』";
}

std::string coin_judgement(const CoinTest& test) {
  if (test.runs == 0) return {};
  const std::string probability = ratio_text(static_cast<std::uint64_t>(test.in_tail), static_cast<std::uint64_t>(test.runs));
  const std::string level = chance_text(test.level);
  std::string text = assumption_text(test.p) + "という仮定のもとで、" + std::to_string(test.trials) + " 回中、表が " +
                     tail_text(test) + "出る確率は " + probability + " で、基準の " + level +
                     (test.rejected ? " 以下なので、仮定は正しくなかったと判断してよい。"
                                    : " より大きいので、仮定は正しくなかったとは言えない。");
  std::string claim;
  if (test.p == Chance{1, 2}) {
    claim = test.tail == Tail::Upper ? "表が出やすい" : test.tail == Tail::Lower ? "表が出にくい" : "表と裏の出やすさには違いがある";
  } else {
    claim = "表が出る確率は " + chance_text(test.p) +
            (test.tail == Tail::Upper ? " より大きい" : test.tail == Tail::Lower ? " より小さい" : " ではない");
  }
  text += "つまり、" + claim + (test.rejected ? "と判断してよい。" : "とは言えない。");
  return text;
}

}  // namespace hakohige

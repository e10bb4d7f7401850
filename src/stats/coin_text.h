#pragma once

// The coin test in the words of the lesson: the outcomes that count, the
// probabilities as shown and the judgement.

#include <cstdint>
#include <string>

#include "stats/coin_test.h"

namespace hakohige {

// a / b as a decimal where it ends within six places ("0.021"), else
// rounded half up to four, after 「約」 ("約 0.0213").
std::string ratio_text(std::uint64_t numerator, std::uint64_t denominator);

// A probability computed in doubles, rounded half up to four places
// after 「約」, or as it is where four places hold it ("0.5").
std::string probability_text(double probability);

// The outcomes of the tail: 「15 回以上」, 「5 回以下」, 「15 回以上または 5 回以下」.
std::string tail_text(const CoinTest& test);

// What was assumed: 「『表と裏の出やすさは同じ』」 for 1/2, else
// 「『表が出る確率は 1/3』」.
std::string assumption_text(const Chance& p);

// The judgement as a textbook writes it, two sentences: the probability
// against the level, then what that says of the coin.
std::string coin_judgement(const CoinTest& test);

}  // namespace hakohige

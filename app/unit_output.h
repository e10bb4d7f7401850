#pragma once

#include <string>

#include "core/data_set.h"
#include "stats/coin_test.h"
#include "views/coin_view.h"
#include "views/frequency_view.h"

namespace hakohige {

// The frequency tables as one JSON object: the classes, and per series
// its rows ("from", "to", "value", "count", "relative", "cumulative",
// "cumulative_relative"), "mode" (the 階級値 of each most frequent class)
// and "mean_from_table" beside "mean"; null for a series without values.
std::string frequency_json(const DataSet& data, const FrequencyTables& tables);

// The coin test as one JSON object: "n", "k", "p", "repeat" (the runs
// counted), "seed" (all 64 bits; null for counts given), "side", "counts"
// (of outcomes 0 … n), "in_tail", "simulated_probability",
// "exact_probability", "level", "rejected" and "judgement" (the sentences
// the view shows).
std::string coin_json(const CoinSetup& setup, const CoinTest& test);

// The same as text: the setup, the table of outcomes (表の回数, 度数,
// 相対度数, tab-separated), the probabilities and the judgement.
std::string coin_text(const CoinSetup& setup, const CoinTest& test);

}  // namespace hakohige

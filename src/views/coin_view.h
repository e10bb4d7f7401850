#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/coin_figure.h"
#include "stats/coin_test.h"
#include "views/teaching_view.h"

namespace hakohige {

// A coin test as its entries set it up.
struct CoinSetup {
  int trials = 20;
  int observed = 15;
  Chance p{1, 2};
  long long repeats = 1000;
  std::uint64_t seed = 1;
  Chance level{1, 20};
  Tail tail = Tail::Upper;
  std::optional<std::vector<long long>> given;  // counts of outcomes 0 … trials from a printed table
  bool operator==(const CoinSetup&) const = default;
};

// The entries as typed, each read by the typed-entry rules, an empty one
// its default (above); a chance or level as 0.05 or 1/20. Counts given are
// whole numbers parted by commas, blanks, tabs or line ends, one for each
// outcome 0 … trials. The problem names the first entry that cannot be
// read and says what to type; the setup is none then.
struct CoinEntries {
  std::string trials = {}, observed = {}, p = {}, repeats = {}, seed = {}, level = {}, counts = {};
  Tail tail = Tail::Upper;
};
struct CoinReading {
  std::optional<CoinSetup> setup;
  std::string problem;
};
CoinReading read_coin_entries(const CoinEntries& entries);

// The test of the setup: the given counts, or those of the simulation.
CoinTest run_coin_test(const CoinSetup& setup);

// 「仮説検定（コイン投げ）」: n trials with k successes observed, judged by
// a simulation of m runs under the chance assumed (or by counts given),
// beside the exact probability. It needs no data.
class CoinView : public TeachingView {
 public:
  static const ViewDefinition kDefinition;

  CoinView();
  // The table of outcomes: 表の回数, 度数 and 相対度数, a line each.
  std::string list_text(bool csv) const override;
  const CoinPicture& picture() const { return picture_; }
  // The setup and the test drawn last; none before a draw or after one
  // whose entries could not be read.
  const std::optional<CoinSetup>& setup() const { return setup_; }
  const std::optional<CoinTest>& test() const { return test_; }

 private:
  void draw_figure(const ViewData& data, ShownView& shown) override;

  CoinPicture picture_;
  std::optional<CoinSetup> setup_;
  std::optional<CoinTest> test_;
};

}  // namespace hakohige

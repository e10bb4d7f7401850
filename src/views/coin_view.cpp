/*
 * Turns typed text into a coin test and its figure. A draw gathers the entries and switches, reads
 * them in a fixed order into a setup or a problem text, then runs the test on counts that are
 * either given or simulated. The setup and test of the last draw are kept: the next draw compares
 * against that setup to avoid simulating again, and the table export writes from that test. A
 * reading that fails clears both, which leaves the export empty.
 */
#include "views/coin_view.h"

#include "core/cell_value.h"
#include "core/typed_entry.h"
#include "stats/coin_text.h"

namespace hakohige {

namespace {

// draw_figure() looks the choices up by these names, so a name changed here must change there too.
constexpr ViewChoice kChoices[] = {
    {"trials", ViewChoice::Kind::Entry, "回数 n"},
    {"observed", ViewChoice::Kind::Entry, "表が出た回数 k"},
    {"p", ViewChoice::Kind::Entry, "表が出る確率"},
    {"repeat", ViewChoice::Kind::Entry, "くり返す回数"},
    {"seed", ViewChoice::Kind::Entry, "乱数の種"},
    {"level", ViewChoice::Kind::Entry, "基準となる確率"},
    {"lower", ViewChoice::Kind::Switch, "k 回以下の側"},
    {"both", ViewChoice::Kind::Switch, "両側"},
    {"counts", ViewChoice::Kind::Entry, "与えられた度数（0 回から順に）"},
};

std::string refused(std::string_view entry, std::string_view typed, std::string_view what) {
  return std::string(entry) + "「" + std::string(typed) + "」は使えません。" + std::string(what);
}

// The counts typed, parted by commas (also full-width and 、), blanks,
// tabs and line ends.
std::optional<std::vector<long long>> given_counts(std::string_view typed) {
  const std::string text = fold_number_characters(typed);
  std::vector<long long> counts;
  std::string piece;
  // Closes the piece gathered so far. An empty piece counts as success, so separators in a row add
  // no zero: "3,, 5" gives 3 and 5. False means a piece that is no whole number in range, and the
  // whole text is then refused.
  const auto take = [&]() {
    if (piece.empty()) return true;
    const std::optional<int> count = typed_whole_number(piece, 0, static_cast<int>(kMaxGivenRuns));
    piece.clear();
    if (!count) return false;
    counts.push_back(*count);
    return true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // This comma takes three bytes in UTF-8. It is matched as a whole and its other two bytes are
    // skipped below, or they would land in the next piece.
    const bool comma = text.compare(i, 3, "、") == 0;
    if (comma || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!take()) return std::nullopt;
      if (comma) i += 2;
    } else {
      piece += c;
    }
  }
  if (!take()) return std::nullopt;
  return counts;
}

}  // namespace

CoinReading read_coin_entries(const CoinEntries& entries) {
  CoinSetup setup;
  setup.tail = entries.tail;
  if (!typed_nothing(entries.trials)) {
    const std::optional<int> n = typed_whole_number(entries.trials, 1, kMaxCoinTrials);
    if (!n) return {std::nullopt, refused("回数 n", entries.trials, "1 から 1000 までの整数を入れてください。")};
    setup.trials = *n;
    // An observed count left empty follows a smaller n: with 10 trials the default of 15 becomes
    // 10, so k stays within 0 to n.
    if (typed_nothing(entries.observed)) setup.observed = std::min(setup.observed, setup.trials);
  }
  if (!typed_nothing(entries.observed)) {
    // n bounds k, so the trials must be read first.
    const std::optional<int> k = typed_whole_number(entries.observed, 0, setup.trials);
    if (!k) {
      return {std::nullopt, refused("表が出た回数 k", entries.observed,
                                    "0 から " + std::to_string(setup.trials) + "（回数 n）までの整数を入れてください。")};
    }
    setup.observed = *k;
  }
  if (!typed_nothing(entries.p)) {
    const std::optional<TypedRatio> ratio = typed_ratio(entries.p);
    const std::optional<Chance> chance = ratio ? chance_of(ratio->numerator, ratio->denominator) : std::nullopt;
    if (!chance) return {std::nullopt, refused("表が出る確率", entries.p, "0 から 1 までの数か分数（0.5 や 1/2）を入れてください。")};
    setup.p = *chance;
  }
  if (!typed_nothing(entries.repeats)) {
    const std::optional<int> m = typed_whole_number(entries.repeats, 1, kMaxCoinRepeats);
    if (!m) return {std::nullopt, refused("くり返す回数", entries.repeats, "1 から 100000 までの整数を入れてください。")};
    setup.repeats = *m;
  }
  if (!typed_nothing(entries.seed)) {
    const std::optional<std::uint64_t> seed = typed_seed(entries.seed);
    if (!seed) return {std::nullopt, refused("乱数の種", entries.seed, "0 以上の整数を入れてください。")};
    setup.seed = *seed;
  }
  if (!typed_nothing(entries.level)) {
    const std::optional<TypedRatio> ratio = typed_ratio(entries.level);
    const std::optional<Chance> level = ratio ? chance_of(ratio->numerator, ratio->denominator) : std::nullopt;
    // The ends are refused here: a numerator of 0 is a level of 0, and one equal to the
    // denominator is a level of 1.
    if (!level || level->numerator == 0 || level->numerator == level->denominator) {
      return {std::nullopt, refused("基準となる確率", entries.level, "0 より大きく 1 より小さい数（0.05 や 0.01）を入れてください。")};
    }
    setup.level = *level;
  }
  if (!typed_nothing(entries.counts)) {
    const std::optional<std::vector<long long>> counts = given_counts(entries.counts);
    const std::string what = "0 回から " + std::to_string(setup.trials) + " 回までの " + std::to_string(setup.trials + 1) +
                             " 個の度数を、カンマか空白で区切って入れてください（空にするとシミュレーション）。";
    // Outcomes run from 0 to n, so 20 trials need 21 counts.
    if (!counts || counts->size() != static_cast<std::size_t>(setup.trials) + 1) {
      return {std::nullopt, refused("与えられた度数", entries.counts, what)};
    }
    // Single zeros are fine, but a sum of 0 would leave no runs to take relative frequencies of.
    long long runs = 0;
    for (const long long c : *counts) runs += c;
    if (runs == 0 || runs > kMaxGivenRuns) {
      return {std::nullopt, refused("与えられた度数", entries.counts, "度数の合計は 1 から 1000000000 までにしてください。")};
    }
    setup.given = *counts;
  }
  // Given counts need no simulation, so the product is limited only without them. It is worked out
  // as long long, the type of repeats. With 1000 trials, 20000 repeats still pass.
  if (!setup.given && setup.trials * setup.repeats > kMaxCoinDraws) {
    return {std::nullopt, "回数 n（" + std::to_string(setup.trials) + "）とくり返す回数（" + std::to_string(setup.repeats) +
                              "）の積は 20000000 までにしてください。くり返す回数を減らしてください。"};
  }
  return {setup, {}};
}

CoinTest run_coin_test(const CoinSetup& setup) {
  std::vector<long long> counts =
      setup.given ? *setup.given : simulate_trials(setup.trials, setup.p, setup.repeats, setup.seed);
  return coin_test(setup.trials, setup.observed, setup.p, setup.tail, setup.level, std::move(counts));
}

const ViewDefinition CoinView::kDefinition = {
    "coin", "仮説検定（コイン投げ）", "仮説検定（コイン投げ）…", "Ctrl+Shift+T", true, false, true, kChoices, false};

CoinView::CoinView() : TeachingView(kDefinition) {}

std::string CoinView::list_text(bool csv) const {
  if (!test_ || shown().picture.surface == nullptr) return {};
  const char* separator = csv ? "," : "\t";
  const char* line_end = csv ? "\r\n" : "\n";
  // The byte order mark lets spreadsheet programs recognise the CSV as UTF-8; tab-separated text
  // goes without it.
  std::string text = csv ? "\xEF\xBB\xBF" : "";
  text += std::string("表の回数") + separator + "度数" + separator + "相対度数" + line_end;
  for (std::size_t j = 0; j < test_->counts.size(); ++j) {
    const auto count = static_cast<std::uint64_t>(test_->counts[j]);
    text += std::to_string(j) + separator + std::to_string(count) + separator +
            ratio_text(count, static_cast<std::uint64_t>(test_->runs)) + line_end;
  }
  return text;
}

void CoinView::draw_figure(const ViewData& /*data*/, ShownView& shown) {
  // Most placeholders come from a default setup and follow its values, but the two chances are
  // written out by hand and must be kept equal to the 1/2 and 1/20 in CoinSetup.
  const CoinSetup defaults;
  shown_choice("trials").placeholder = std::to_string(defaults.trials);
  shown_choice("observed").placeholder = std::to_string(defaults.observed);
  shown_choice("p").placeholder = "1/2";
  shown_choice("repeat").placeholder = std::to_string(defaults.repeats);
  shown_choice("seed").placeholder = std::to_string(defaults.seed);
  shown_choice("level").placeholder = "0.05";
  // With both switches on, the two-sided test wins over the lower side.
  const Tail tail = switched_on("both") ? Tail::Both : switched_on("lower") ? Tail::Lower : Tail::Upper;
  // The braces fill CoinEntries by position. Seven of the fields are strings, so two in the wrong
  // order would still compile.
  const CoinReading reading = read_coin_entries({typed("trials"), typed("observed"), typed("p"), typed("repeat"),
                                                 typed("seed"), typed("level"), typed("counts"), tail});
  if (!reading.setup) {
    setup_.reset();
    test_.reset();
    shown.note = reading.problem;
    return;
  }
  // The same setup draws the same runs: a redraw for new data needs none.
  if (!test_ || setup_ != reading.setup) test_ = run_coin_test(*reading.setup);
  // Stored only after the comparison above, which needs the setup of the previous draw.
  setup_ = reading.setup;
  picture_ = CoinPicture();
  // The figure gets a seed for simulated runs only.
  DrawCoinTest(*test_, setup_->given ? std::nullopt : std::optional<std::uint64_t>(setup_->seed), picture_);
  shown.picture = picture_.view();
}

}  // namespace hakohige

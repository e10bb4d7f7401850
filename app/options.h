#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "stats/linear_transform.h"

namespace hakohige {

// What the command line asks for.
struct Options {
  enum class Mode { Window, Summary, Pair, Sheets, Export, Frequency, Coin, ShareLink, ShareQr, Help, Version };
  Mode mode = Mode::Window;
  std::filesystem::path workbook;  // empty: the workbook beside the program
  std::string sheet = "サンプル";
  bool json = false;
  std::filesystem::path export_file;  // --export, or --share-qr's file
  // --open-link, or a first argument that carries data (#d=…): the data
  // comes from this shared link instead of a workbook.
  std::string link;
  std::string page_url;  // --page-url: the page the links and QR codes are made for
  double scale = 2;
  bool outliers = false;
  bool mean = false;
  bool round_axis = false;  // 「目盛りを整える」
  bool skip_missing = false;  // 欠測を除いて読む
  // --view: the id of the teaching view --export draws instead of the table
  // above the box plot; empty for those.
  std::string view;
  bool histogram = false, dots = false, relative = false, cumulative = false;  // the horizontal view's extras
  bool boxes = false;                                      // the histograms' view: box plots below
  std::string shuffle;                                     // the histograms' view: the seed as typed
  std::string class_width, class_start;  // --histogram WIDTH[,START] as typed; empty for the defaults
  int series = 0;                                    // --series K, 1-based; 0: the first present
  // --digits N: 「表示する桁」, N decimals rounded half up; 0: as computed.
  int digits = 0;
  bool all_series = false;  // --all-series: the frequency view's tables side by side
  bool methods = false;  // --summary --json --methods: the quartiles other tools find
  // --coin N,K and what goes with it, as typed; the coin view reads them.
  bool coin = false;
  std::string coin_trials, coin_observed, coin_p, coin_repeat, coin_seed, coin_level, coin_counts;
  std::string coin_side = "upper";
  // --pair K,L: the series (1-based) of x and y; without --export the
  // pair's statistics, with it the scatter views' pair. 0: none given.
  int pair_x = 0, pair_y = 0;
  std::vector<SeriesTransform> transforms;  // --transform K:A,B, in their order
  bool mean_lines = false;                  // --mean-lines
  bool identity_line = false;               // --line y=x
  std::string slope;                        // --line y=Kx: K as typed; empty for none
};

// A command line that cannot be carried out; the message is Japanese.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name, read by one table of the options
// that --help is written from too. Throws UsageError.
Options parse_options(const std::vector<std::string>& args);

// What the program prints for a usage error: the reason and where to read on.
std::string usage_message(const UsageError& error);

std::string help_text();

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWorkbookError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitQtModule = 3;  // the window's module beside the program is missing or broken

}  // namespace hakohige

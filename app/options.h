#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hakohige {

// What the command line asks for.
struct Options {
  enum class Mode { Window, Summary, Sheets, Export, ShareLink, ShareQr, Help, Version };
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
  bool skip_missing = false;  // 欠測を除いて読む
  // --view: the id of the teaching view --export draws instead of the table
  // above the box plot; empty for those.
  std::string view;
  bool histogram = false, dots = false;  // the horizontal view's extras
  std::string class_width, class_start;  // --histogram WIDTH[,START] as typed; empty for the defaults
  int series = 0;                                    // --series K, 1-based; 0: the first present
  // --digits N: 「表示する桁」, N decimals rounded half up; 0: as computed.
  int digits = 0;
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

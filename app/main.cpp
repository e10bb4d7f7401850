// hakohige: the window by default, headless modes on request.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/gui_entry.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/pair_output.h"
#include "app/workbook_location.h"

namespace {

constexpr const char* kReinstall = "パッケージを入れ直すか、もう一度ビルドしてください。";

int qt_module_fault(const std::string& module, const std::string& what) {
  std::cerr << "hakohige: 画面表示の部品「" << module << "」" << what << kReinstall << '\n';
  return hakohige::kExitQtModule;
}

// Loads the Qt module from the program's folder and hands the command line
// to it.
int run_qt_mode(int argc, char** argv) {
  const std::filesystem::path path = hakohige::program_folder() / HAKOHIGE_QT_MODULE;
  const std::string module = path.string();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return qt_module_fault(module, "がありません。");
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return qt_module_fault(module, std::string("を読み込めません（") + ::dlerror() + "）。");
  auto entry = reinterpret_cast<hakohige::QtEntry>(::dlsym(handle, HAKOHIGE_QT_ENTRY));
  if (entry == nullptr) return qt_module_fault(module, "が壊れています。");
  return entry(argc, argv);  // the module stays loaded until the end
}

}  // namespace

int main(int argc, char** argv) {
  using hakohige::Options;
  Options options;
  try {
    options = hakohige::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const hakohige::UsageError& error) {
    std::cerr << hakohige::usage_message(error);
    return hakohige::kExitUsage;
  }

  switch (options.mode) {
    case Options::Mode::Help: std::cout << hakohige::help_text(); return hakohige::kExitOk;
    case Options::Mode::Version: std::cout << "hakohige " HAKOHIGE_VERSION "\n"; return hakohige::kExitOk;
    case Options::Mode::Summary: return hakohige::run_summary(options);
    case Options::Mode::Pair: return hakohige::run_pair(options);
    case Options::Mode::Sheets: return hakohige::run_sheets(options);
    case Options::Mode::Frequency: return hakohige::run_frequency(options);
    case Options::Mode::Coin: return hakohige::run_coin(options);
    case Options::Mode::ShareLink: return hakohige::run_share_link(options);
    case Options::Mode::ShareQr:
    case Options::Mode::Export:
    case Options::Mode::Window: break;
  }
  return run_qt_mode(argc, argv);
}

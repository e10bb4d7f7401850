// hakohige: the window by default, headless modes on request.
#include <dlfcn.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/gui_entry.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/workbook_location.h"
#include "workbook/time_zone.h"

namespace {

// Loads the Qt module from the program's folder and hands the mode to it.
int run_qt_mode(int argc, char** argv, const hakohige::Options& options) {
  const std::string module = (hakohige::program_folder() / HAKOHIGE_QT_MODULE).string();
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::cerr << "hakohige: 画面表示の部品「" << module << "」を読み込めません: " << ::dlerror() << '\n';
    return hakohige::kExitWorkbookError;
  }
  auto entry = reinterpret_cast<hakohige::QtEntry>(::dlsym(handle, HAKOHIGE_QT_ENTRY));
  if (entry == nullptr) {
    std::cerr << "hakohige: 画面表示の部品「" << module << "」が壊れています。\n";
    return hakohige::kExitWorkbookError;
  }
  return entry(argc, argv, &options);  // the module stays loaded until the end
}

}  // namespace

int main(int argc, char** argv) {
  hakohige::pin_local_time_zone();
  using hakohige::Options;
  Options options;
  try {
    options = hakohige::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const hakohige::UsageError& error) {
    std::cerr << "hakohige: " << error.what() << "\n詳しくは hakohige --help を見てください。\n";
    return hakohige::kExitUsage;
  }

  switch (options.mode) {
    case Options::Mode::Help: std::cout << hakohige::help_text(); return hakohige::kExitOk;
    case Options::Mode::Version: std::cout << "hakohige " HAKOHIGE_VERSION "\n"; return hakohige::kExitOk;
    case Options::Mode::Summary: return hakohige::run_summary(options);
    case Options::Mode::Sheets: return hakohige::run_sheets(options);
    case Options::Mode::Export:
    case Options::Mode::Window: break;
  }
  return run_qt_mode(argc, argv, options);
}

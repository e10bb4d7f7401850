// hakohige: the window by default, headless modes on request.
#include <iostream>
#include <string>
#include <vector>

#include "app/gui_entry.h"
#include "app/headless.h"
#include "app/options.h"

int main(int argc, char** argv) {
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
    case Options::Mode::Export: return hakohige::run_export(argc, argv, options);
    case Options::Mode::Window: break;
  }
  return hakohige::run_window(argc, argv, options);
}

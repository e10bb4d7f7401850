#pragma once

#include "app/options.h"

// The modes that need Qt (the window, and the export on the offscreen
// platform) live in a module of their own beside the program, loaded only
// when one of them is asked for: the headless modes never pay for Qt.
#define HAKOHIGE_QT_MODULE "hakohige-qt.so"
#define HAKOHIGE_QT_ENTRY "hakohige_qt_main"

namespace hakohige {

// Runs the mode the command line asks for (Window or Export); returns the
// exit code. Only argc and argv cross into the module, which parses them
// with the program's own parser: the program links its C++ library in and
// the module uses the shared one, so a std::string or a path made by one is
// not the other's to use.
using QtEntry = int (*)(int argc, char** argv);

int run_window(int argc, char** argv, const Options& options);
int run_export(int argc, char** argv, const Options& options);

}  // namespace hakohige

extern "C" int hakohige_qt_main(int argc, char** argv);

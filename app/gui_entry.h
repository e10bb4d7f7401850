#pragma once

#include "app/options.h"

// The modes that need Qt (the window, and the export on the offscreen
// platform) live in a module of their own beside the program, loaded only
// when one of them is asked for: the headless modes never pay for Qt.
#define HAKOHIGE_QT_MODULE "hakohige-qt.so"
#define HAKOHIGE_QT_ENTRY "hakohige_qt_main"

namespace hakohige {

// Runs options.mode (Window or Export); returns the exit code.
using QtEntry = int (*)(int argc, char** argv, const Options* options);

int run_window(int argc, char** argv, const Options& options);
int run_export(int argc, char** argv, const Options& options);

}  // namespace hakohige

extern "C" int hakohige_qt_main(int argc, char** argv, const hakohige::Options* options);

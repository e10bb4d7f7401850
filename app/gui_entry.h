#pragma once

#include "app/options.h"

namespace hakohige {

// The modes that need Qt: the window, and the export on the offscreen
// platform. Each returns the exit code.
int run_window(int argc, char** argv, const Options& options);
int run_export(int argc, char** argv, const Options& options);

}  // namespace hakohige

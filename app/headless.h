#pragma once

#include "app/options.h"

namespace hakohige {

// The command-line modes that need no display. Each returns the exit code.
int run_summary(const Options& options);
int run_sheets(const Options& options);
int run_frequency(const Options& options);
int run_coin(const Options& options);

}  // namespace hakohige

#pragma once

#include <span>

#include "stats/histogram.h"
#include "stats/unit_results.h"

namespace hakohige {

// The table of a series on the histogram's classes (see FrequencyTable).
FrequencyTable frequency_table(const HistogramClasses& classes, std::span<const double> sorted);

}  // namespace hakohige

#pragma once

#include <optional>
#include <span>

#include "stats/unit_results.h"

namespace hakohige {

// The quartiles of sorted values by each way (see QuartileMethods); none
// for no values.
std::optional<QuartileMethods> quartile_methods(std::span<const double> sorted);

// The smallest count for which the exclusive method has quartiles.
inline constexpr int kExclusiveLeastCount = 3;

}  // namespace hakohige

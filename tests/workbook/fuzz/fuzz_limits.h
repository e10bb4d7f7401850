#pragma once

#include "workbook/read_limits.h"

namespace hakohige::fuzz {

// Smaller than the defaults so that each input stays quick; the paths
// beyond the limits are the same.
inline ReadLimits fuzz_limits() {
  ReadLimits limits;
  limits.max_part_bytes = 64ull << 20;
  limits.max_total_bytes = 256ull << 20;
  limits.max_text_bytes = 16u << 20;
  limits.max_scanned_text_bytes = 16u << 20;
  return limits;
}

}  // namespace hakohige::fuzz

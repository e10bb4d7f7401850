#pragma once

#include <string>

#include "core/analysis_state.h"

namespace hakohige {

// What the window shows over the column of series k: 個数, 平均値,
// 四分位範囲, 四分位偏差 and 外れ値 (listed, or なし), one per line, numbers
// in number_text() form. Empty for an absent series.
std::string column_tooltip(const AnalysisState& state, int k);

}  // namespace hakohige

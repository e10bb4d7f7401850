#pragma once

#include <string>

#include "core/analysis_state.h"
#include "stats/shown_digits.h"

namespace hakohige {

// What the window shows over the column of series k: the series' name, then
// 個数, 平均値, 四分位範囲, 四分位偏差 and 外れ値 (listed, or なし), one per
// line. The derived values are in derived_value_text() form, or rounded as
// `digits` says; the outliers, values of the data, in number_text() form.
// Empty for an absent series.
std::string column_tooltip(const AnalysisState& state, int k, ShownDigits digits = {});

// A value computed from the data as the tooltip shows it: at most four
// decimals, trailing zeros dropped (37.1111111111111 shows 37.1111, 2.50
// shows 2.5); number_text() form for magnitudes of 10^15 and more.
std::string derived_value_text(double value);

}  // namespace hakohige

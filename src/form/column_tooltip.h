#pragma once

#include <string>

#include "core/data_set.h"
#include "stats/shown_digits.h"
#include "stats/summary.h"

namespace hakohige {

struct Form1;

// What the window shows over the column of series k, from its summary: the
// series' name, then 個数, 平均値, 四分位範囲, 四分位偏差 and 外れ値 (listed,
// or なし), one per line. The derived values are in derived_value_text()
// form, or rounded as `digits` says; the outliers, values of the data, in
// number_text() form. Empty where the column has no series.
std::string column_tooltip(const DataSet& data, const Summaries& summaries, int k, ShownDigits digits = {});

// The tooltip of column k on either figure of the form: after ② for a
// series with values, as the digits chosen show it; empty otherwise.
std::string tooltip_at_column(const Form1& form, int k);

// A value computed from the data as the tooltip shows it: at most four
// decimals, trailing zeros dropped (37.1111111111111 shows 37.1111, 2.50
// shows 2.5); number_text() form for magnitudes of 10^15 and more.
std::string derived_value_text(double value);

}  // namespace hakohige

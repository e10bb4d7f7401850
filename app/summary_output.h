#pragma once

#include <optional>
#include <string>

#include "core/data_set.h"
#include "stats/histogram.h"
#include "stats/shown_digits.h"
#include "stats/summary.h"
#include "workbook/import.h"

namespace hakohige {

// One header line and one line per series of the data set, with its
// summary; blank cells for a series without values. Names are escaped as
// tsv_field() does. The numbers in the table's text form, or rounded as
// `digits` says.
std::string summary_tsv(const DataSet& data, const Summaries& summaries, ShownDigits digits = {});

// The summaries and the axis that the box plot would use, as one JSON
// object, with the notes of the load and the sheet it read: valid JSON for
// any data (null for numbers past the doubles' range, text made
// well-formed UTF-8). With classes, each series has its "classes" too,
// [{"from": 0, "to": 10, "count": 3}, …], from the first class to the last;
// with `methods`, the quartiles other tools find (see quartile_methods.h)
// as "methods".
std::string summary_json(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                         const std::string& workbook, const ImportReport& report = {},
                         const std::optional<HistogramClasses>& classes = std::nullopt, bool methods = false);

}  // namespace hakohige

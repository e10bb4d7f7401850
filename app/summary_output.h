#pragma once

#include <string>

#include "core/data_set.h"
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
// well-formed UTF-8). With `methods`, each series has the quartiles other
// tools find (see quartile_methods.h) as "methods".
std::string summary_json(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                         const std::string& workbook, const ImportReport& report = {}, bool methods = false);

}  // namespace hakohige

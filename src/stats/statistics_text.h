#pragma once

// The statistics as texts: the cells of the statistics list, the line
// that says where the quartiles come from, the list as text to hand on,
// and the five numbers in JSON.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/output_text.h"
#include "stats/shown_digits.h"
#include "stats/summary.h"

namespace hakohige {

// The columns of the list: the series name, then the thirteen quantities.
inline constexpr int kStatisticsColumns = 14;
const std::array<const char*, kStatisticsColumns>& statistics_headers();

// One row of the list: the name, the count and the numbers, as computed in
// the table's text form (15 significant digits) or rounded as the setting
// says; the outliers, values of the data, always as they are. A series
// without values has its name, 0 and blank cells.
std::array<std::string, kStatisticsColumns> statistics_cells(const CellValue& name, const SeriesStatistics& s,
                                                             ShownDigits digits = {});

// The outliers as one cell: "なし", or the count and the values,
// "2個（2330, 2680）"; with at most `shown` of the values, "5個（1, 2, …）".
std::string outliers_text(const std::vector<double>& outliers, std::size_t shown = kMaxValues);

// One line of Japanese that says where the quartiles are for this count,
// e.g. 「9個：中央値は5番目（どちらの半分にも入れない）。下位4個（1〜4番目）の
// 中央値は2番目と3番目の平均、上位4個（6〜9番目）の中央値は7番目と8番目の平均」.
std::string quartile_explanation(const QuartilePositions& positions);

// The statistics list of every series of the data set (its statistics in
// its order) as text to hand on: a header line, then one line per series,
// the cells of statistics_cells() as the setting shows them.

// Tab-separated, for the clipboard: a spreadsheet pastes it into cells. A
// cell holding a tab, a line break or a double quote is quoted as in CSV.
std::string statistics_tsv(const DataSet& data, std::span<const SeriesStatistics> statistics, ShownDigits digits = {});

// A CSV file (RFC 4180: comma-separated, CRLF line ends, a cell holding a
// comma, a double quote or a line break in double quotes with its quotes
// doubled), in UTF-8 with a byte-order mark, so that a spreadsheet opens
// the Japanese text as such.
std::string statistics_csv(const DataSet& data, std::span<const SeriesStatistics> statistics, ShownDigits digits = {});

// Any table of cells as the list's text: tab-separated for the clipboard,
// or a CSV file as statistics_csv() writes it.
std::string table_text(const std::vector<std::vector<std::string>>& rows, bool csv);

// The five numbers of a series as members of its JSON object, "min", "q1",
// "median", "q3" and "max", in their shortest round-trip form; null each
// for a series without values (or without a summary).
void five_numbers_json(JsonObject& series, const SeriesSummary* summary);

}  // namespace hakohige

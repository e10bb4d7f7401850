#pragma once

#include <string>
#include <vector>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "core/cell_value.h"
#include "stats/unit_results.h"
#include "stats/shown_digits.h"

namespace hakohige {

// The columns of a 度数分布表, as the figure heads them and its text copies.
inline constexpr const char* kFrequencyHeaders[] = {"階級（以上〜未満）", "階級値", "度数",
                                                    "相対度数",          "累積度数", "累積相対度数"};

// The cells of one row, the totals last (計, n, the relative frequencies'
// sum 1), the numbers as computed or rounded as `digits` says.
std::vector<std::vector<std::string>> frequency_cells(const FrequencyTable& table, ShownDigits digits);

// The 最頻値 and the two means as lines under the table: 「最頻値　27.5」,
// 「度数分布表から求めた平均値　21.25」, 「データから求めた平均値　20.78…」.
std::vector<std::string> frequency_readings(const FrequencyTable& table, ShownDigits digits);

// 「度数分布表」 of one series: a title with its name and unit, the table,
// and what is read off it.
struct FrequencyPicture {
  FrequencyPicture();
  Surface surface;
  ElementArray<LineElement> Rules;
  PictureView view() const { return {&surface, {&Rules}}; }
};
void DrawFrequencyTable(const CellValue& name, const CellValue& unit, const FrequencyTable& table,
                        const std::string& classes_legend, ShownDigits digits, FrequencyPicture& picture);

// Every series side by side on the same classes: 度数 and 相対度数 of each
// beside the classes, then each series' 最頻値 and means, a line each.
struct NamedTable {
  const CellValue* name;
  const FrequencyTable* table;
};
void DrawFrequencyComparison(const std::vector<NamedTable>& tables, const CellValue& unit,
                             const std::string& classes_legend, ShownDigits digits, FrequencyPicture& picture);

}  // namespace hakohige

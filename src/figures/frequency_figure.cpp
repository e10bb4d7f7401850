#include "figures/frequency_figure.h"

#include <algorithm>

#include "figures/figure_layout.h"
#include "figures/placement.h"
#include "figures/text_table.h"
#include "figures/text_width.h"

namespace hakohige {

namespace {

using namespace teaching_page;

// The last row holds the totals, set apart when rows stand above it.
std::vector<std::size_t> above_totals(const std::vector<std::vector<std::string>>& rows) {
  if (rows.size() < 2) return {};
  return {rows.size() - 1};
}

}  // namespace

std::vector<std::vector<std::string>> frequency_cells(const FrequencyTable& table, ShownDigits digits) {
  std::vector<std::vector<std::string>> rows;
  for (const FrequencyRow& row : table.rows) {
    const bool counted = table.has_values();
    rows.push_back({number_text(row.from) + "〜" + number_text(row.to), shown_number(row.value, digits),
                    std::to_string(row.count), counted ? shown_number(row.relative, digits) : "",
                    std::to_string(row.cumulative), counted ? shown_number(row.cumulative_relative, digits) : ""});
  }
  rows.push_back({"計", "", std::to_string(table.total), table.has_values() ? shown_number(computed({1, 1}), digits) : "", "", ""});
  return rows;
}

std::vector<std::string> frequency_readings(const FrequencyTable& table, ShownDigits digits) {
  if (!table.has_values()) return {"値がないので、最頻値と平均値はありません。"};
  std::string modes;
  for (const Computed& mode : table.modes) modes += (modes.empty() ? "" : "、") + shown_number(mode, digits);
  return {"最頻値（度数が最も多い階級の階級値）　" + modes,
          "度数分布表から求めた平均値（階級値×度数の合計÷" + std::to_string(table.total) + "）　" +
              shown_number(table.mean_from_table, digits),
          "データから求めた平均値　" + shown_number(table.mean, digits)};
}

FrequencyPicture::FrequencyPicture()
    : surface(kWidth, 0, single(kFont), Colour::rgb(255, 255, 255)), Rules(LineElement{0, 0, 0, 0, false}) {}

namespace {

// The title, the rounding and the legend; returns the y below them.
double place_heading(Surface& surface, const std::string& title, const std::string& classes_legend,
                     ShownDigits digits) {
  double y = kMargin;
  surface.FontSize = single(kTitleFont);
  print_at(surface, kMargin, y, title);
  if (!digits.as_computed()) {
    const std::string rounding = caption_of(digits);
    surface.FontSize = single(kFont);
    print_at(surface, kWidth - kMargin - estimated_text_width(rounding, kFont), y + 60, rounding);
  }
  y += line_height(kTitleFont);
  return place_paragraph(surface, classes_legend, kMargin, y, kWidth - 2 * kMargin, kFont) + 80;
}

}  // namespace

void DrawFrequencyComparison(const std::vector<NamedTable>& tables, const CellValue& unit,
                             const std::string& classes_legend, ShownDigits digits, FrequencyPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  ElementSlots<LineElement> rules(picture.Rules);
  double y = place_heading(surface, "度数分布表（全系列）" + (unit_text(unit).empty() ? "" : "　" + unit_text(unit)),
                           classes_legend, digits);
  TextTable text;
  text.headers = {"階級（以上〜未満）", "階級値"};
  for (const NamedTable& named : tables) {
    text.headers.push_back("度数（" + text_form(*named.name) + "）");
    text.headers.push_back("相対度数（" + text_form(*named.name) + "）");
  }
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const std::vector<std::vector<std::string>> cells = frequency_cells(*tables[t].table, digits);
    if (t == 0) {
      for (const std::vector<std::string>& row : cells) text.rows.push_back({row[0], row[1]});
    }
    for (std::size_t r = 0; r < cells.size() && r < text.rows.size(); ++r) {
      text.rows[r].push_back(cells[r][2]);
      text.rows[r].push_back(cells[r][3]);
    }
  }
  text.double_rule_before = above_totals(text.rows);
  const TableCorner corner = place_table(surface, rules, text, kMargin, y, kFont);
  rules.hide_rest();
  y = corner.bottom + 200;
  for (const NamedTable& named : tables) {
    std::string line = text_form(*named.name) + "：";
    const std::vector<std::string> readings = frequency_readings(*named.table, digits);
    for (std::size_t i = 0; i < readings.size(); ++i) line += (i == 0 ? "" : "、") + readings[i];
    y = place_paragraph(surface, line, kMargin, y, std::max<double>(kWidth, corner.right) - 2 * kMargin, kFont);
  }
  surface.set_inner_size(single(std::max<double>(kWidth, corner.right + kMargin)), single(y + kMargin));
}

void DrawFrequencyTable(const CellValue& name, const CellValue& unit, const FrequencyTable& table,
                        const std::string& classes_legend, ShownDigits digits, FrequencyPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  ElementSlots<LineElement> rules(picture.Rules);
  double y = place_heading(surface, "度数分布表　" + text_form(name) + (unit_text(unit).empty() ? "" : "　" + unit_text(unit)),
                           classes_legend, digits);
  TextTable text;
  text.headers = {std::begin(kFrequencyHeaders), std::end(kFrequencyHeaders)};
  text.rows = frequency_cells(table, digits);
  text.double_rule_before = above_totals(text.rows);
  const TableCorner corner = place_table(surface, rules, text, kMargin, y, kFont);
  rules.hide_rest();
  y = corner.bottom + 200;
  for (const std::string& line : frequency_readings(table, digits)) {
    y = place_paragraph(surface, line, kMargin, y, kWidth - 2 * kMargin, kFont);
  }
  surface.set_inner_size(single(std::max<double>(kWidth, corner.right + kMargin)), single(y + kMargin));
}

}  // namespace hakohige

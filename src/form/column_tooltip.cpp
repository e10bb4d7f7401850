#include "form/column_tooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "form/form.h"
#include "stats/dispersion.h"
#include "stats/statistics.h"

namespace hakohige {

namespace {

// Derived values are read off a screen: four decimals at most.
constexpr int kDerivedDecimals = 4;
// From here on the decimals are below a double's precision anyway.
constexpr double kLargeDerived = 1e15;

// One "label：value" line, after a line feed unless it is the first.
void add_line(std::string& text, const char* label, const std::string& value) {
  if (!text.empty()) text += '\n';
  text += label;
  text += "：";
  text += value;
}

}  // namespace

std::string derived_value_text(double value) {
  if (!std::isfinite(value) || std::abs(value) >= kLargeDerived) return number_text(value);
  char buffer[64];
  const int written = std::snprintf(buffer, sizeof buffer, "%.*f", kDerivedDecimals, value);
  std::string_view text(buffer, static_cast<std::size_t>(std::max(0, written)));
  // The fixed form always has its point: drop the zeros after it, then the
  // point itself when nothing is left behind it.
  text = text.substr(0, text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  if (text == "-0") return "0";
  return std::string(text);
}

std::string column_tooltip(const DataSet& data, const Summaries& summaries, int k, ShownDigits digits) {
  const Series* series = data.column(k);
  if (series == nullptr) return {};
  const SeriesSummary* summary = summary_of(summaries, k);
  const int n = summary != nullptr ? summary->count() : 0;
  // The series' name first, whole, as the table or the plot may show it
  // cut; an empty name leaves no line.
  std::string text = text_form(series->name);
  add_line(text, "個数", std::to_string(n));
  if (n == 0) {
    for (const char* label : {"平均値", "四分位範囲", "四分位偏差", "外れ値"}) add_line(text, label, "なし");
    return text;
  }
  const std::span<const double> values = summary->sorted;
  const QuartileSpread spread = quartile_spread(values);
  add_line(text, "平均値", shown_number(dispersion_of(values).mean, digits, derived_value_text));
  add_line(text, "四分位範囲", shown_number(spread.interquartile_range, digits, derived_value_text));
  add_line(text, "四分位偏差", shown_number(spread.semi_interquartile_range, digits, derived_value_text));
  std::string listed;
  for (double v : outliers(values)) {
    if (!listed.empty()) listed += "、";
    listed += number_text(v);
  }
  add_line(text, "外れ値", listed.empty() ? "なし" : listed);
  return text;
}

std::string tooltip_at_column(const Form1& form, int k) {
  if (!form.data || !form.summaries || form.data->column(k) == nullptr) return {};
  const SeriesSummary* summary = summary_of(*form.summaries, k);
  if (summary == nullptr || !summary->has_values()) return {};
  return column_tooltip(*form.data, *form.summaries, k, form.digits);
}

}  // namespace hakohige

#include "form/column_tooltip.h"

#include "stats/statistics.h"

namespace hakohige {

namespace {

// One "label：value" line, after a line feed unless it is the first.
void add_line(std::string& text, const char* label, const std::string& value) {
  if (!text.empty()) text += '\n';
  text += label;
  text += "：";
  text += value;
}

}  // namespace

std::string column_tooltip(const AnalysisState& state, int k) {
  if (!is_present(state, k)) return {};
  const int n = series_count(state, k);
  std::string text;
  add_line(text, "個数", std::to_string(n));
  if (n == 0) {
    for (const char* label : {"平均値", "四分位範囲", "四分位偏差", "外れ値"}) add_line(text, label, "なし");
    return text;
  }
  add_line(text, "平均値", number_text(series_mean(state, k)));
  add_line(text, "四分位範囲", number_text(interquartile_range(state, k)));
  add_line(text, "四分位偏差", number_text(semi_interquartile_range(state, k)));
  std::string listed;
  for (double v : outliers(state, k)) {
    if (!listed.empty()) listed += "、";
    listed += number_text(v);
  }
  add_line(text, "外れ値", listed.empty() ? "なし" : listed);
  return text;
}

}  // namespace hakohige

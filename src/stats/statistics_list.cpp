#include "stats/statistics_list.h"

#include <cmath>
#include <cstddef>

#include "stats/dispersion.h"
#include "stats/quartiles.h"
#include "stats/statistics.h"

namespace hakohige {

namespace {

// A sum or a square beyond the doubles is shown as what it is, not as the
// 0 that the text form gives it.
std::string number_cell(double v) { return std::isfinite(v) ? number_text(v) : "∞"; }

}  // namespace

SeriesStatistics statistics_of(std::span<const double> sorted) {
  SeriesStatistics s;
  s.count = static_cast<int>(sorted.size());
  if (s.count == 0) return s;
  const Dispersion d = dispersion_of(sorted);
  const FiveNumbers f = five_numbers(sorted);
  const QuartileSpread spread = quartile_spread(sorted);
  s.mean = d.mean;
  s.variance = d.variance;
  s.standard_deviation = d.standard_deviation;
  s.minimum = f.minimum;
  s.lower_quartile = f.lower_quartile;
  s.median = f.median;
  s.upper_quartile = f.upper_quartile;
  s.maximum = f.maximum;
  s.range = spread.range;
  s.interquartile_range = spread.interquartile_range;
  s.semi_interquartile_range = spread.semi_interquartile_range;
  s.outliers = outliers(sorted);
  return s;
}

SeriesStatistics series_statistics(const AnalysisState& state, int k) { return statistics_of(series_values(state, k)); }

const std::array<const char*, kStatisticsColumns>& statistics_headers() {
  static constexpr std::array<const char*, kStatisticsColumns> kHeaders = {
      "系列名", "個数",   "平均値", "分散",       "標準偏差",   "最小値",     "第１四分位数",
      "中央値", "第３四分位数", "最大値", "範囲", "四分位範囲", "四分位偏差", "外れ値"};
  return kHeaders;
}

std::array<std::string, kStatisticsColumns> statistics_cells(const AnalysisState& state, int k, ShownDigits digits) {
  return statistics_cells(state.SeriesName[static_cast<std::size_t>(k)], series_statistics(state, k), digits);
}

std::array<std::string, kStatisticsColumns> statistics_cells(const CellValue& name, const SeriesStatistics& s,
                                                             ShownDigits digits) {
  std::array<std::string, kStatisticsColumns> cells;
  cells[0] = text_form(name);
  cells[1] = std::to_string(s.count);
  if (s.count == 0) return cells;
  const Computed* numbers[] = {&s.mean,           &s.variance, &s.standard_deviation, &s.minimum,
                               &s.lower_quartile, &s.median,   &s.upper_quartile,     &s.maximum,
                               &s.range,          &s.interquartile_range, &s.semi_interquartile_range};
  std::size_t column = 2;
  for (const Computed* v : numbers) cells[column++] = shown_number(*v, digits, number_cell);
  cells[column] = outliers_text(s.outliers);
  return cells;
}

std::string outliers_text(const std::vector<double>& outliers, std::size_t shown) {
  if (outliers.empty()) return "なし";
  std::string text = std::to_string(outliers.size()) + "個（";
  for (std::size_t i = 0; i < outliers.size(); ++i) {
    if (i > 0) text += ", ";
    if (i == shown) {
      text += "…";
      break;
    }
    text += number_text(outliers[i]);
  }
  text += "）";
  return text;
}

}  // namespace hakohige

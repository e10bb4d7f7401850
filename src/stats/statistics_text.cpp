#include "stats/statistics_text.h"

#include <cmath>
#include <string_view>

namespace hakohige {

namespace {

// A sum or a square beyond the doubles is shown as what it is, not as the
// 0 that the text form gives it.
std::string number_cell(double v) { return std::isfinite(v) ? number_text(v) : "∞"; }

std::string position(int n) { return std::to_string(n) + "番目"; }

// 「3番目」, or 「2番目と3番目の平均」 for two positions.
std::string taken_from(const PositionRange& range) {
  if (range.size() == 1) return position(range.first);
  return position(range.first) + "と" + position(range.last) + "の平均";
}

// 「1〜4番目」, or 「1番目」 for a range of one.
std::string span_of(const PositionRange& range) {
  if (range.size() == 1) return position(range.first);
  return std::to_string(range.first) + "〜" + position(range.last);
}

std::string half_text(const char* which, const PositionRange& half, const PositionRange& quartile) {
  return which + std::to_string(half.size()) + "個（" + span_of(half) + "）の中央値は" + taken_from(quartile);
}

struct Dialect {
  char separator;
  std::string_view line_end;
};

constexpr Dialect kTsv{'\t', "\n"};
constexpr Dialect kCsv{',', "\r\n"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void append_cell(std::string& out, std::string_view cell, const Dialect& dialect) {
  const bool quoted = cell.find_first_of(std::string{dialect.separator} + "\"\r\n") != std::string_view::npos;
  if (!quoted) {
    out += cell;
    return;
  }
  out += '"';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Cells>
void append_line(std::string& out, const Cells& cells, const Dialect& dialect) {
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) out += dialect.separator;
    first = false;
    append_cell(out, cell, dialect);
  }
  out += dialect.line_end;
}

std::string delimited(const DataSet& data, std::span<const SeriesStatistics> statistics, ShownDigits digits,
                      const Dialect& dialect) {
  std::string out;
  append_line(out, statistics_headers(), dialect);
  for (std::size_t i = 0; i < data.series.size() && i < statistics.size(); ++i) {
    append_line(out, statistics_cells(data.series[i].name, statistics[i], digits), dialect);
  }
  return out;
}

}  // namespace

const std::array<const char*, kStatisticsColumns>& statistics_headers() {
  static constexpr std::array<const char*, kStatisticsColumns> kHeaders = {
      "系列名", "個数",   "平均値", "分散",       "標準偏差",   "最小値",     "第１四分位数",
      "中央値", "第３四分位数", "最大値", "範囲", "四分位範囲", "四分位偏差", "外れ値"};
  return kHeaders;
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

std::string quartile_explanation(const QuartilePositions& p) {
  const int count = p.count;
  if (count <= 0) return "0個：値がないので、中央値も四分位数も求められない";
  std::string text = std::to_string(count) + "個：中央値は" + taken_from(p.median);
  if (count == 1) return text + "。半分に分けられないので、第１四分位数も第３四分位数もこの値";
  if (count % 2 == 1) text += "（どちらの半分にも入れない）";
  text += "。";
  text += half_text("下位", p.lower_half, p.lower_quartile);
  text += "、";
  text += half_text("上位", p.upper_half, p.upper_quartile);
  return text;
}

std::string statistics_tsv(const DataSet& data, std::span<const SeriesStatistics> statistics, ShownDigits digits) {
  return delimited(data, statistics, digits, kTsv);
}

std::string statistics_csv(const DataSet& data, std::span<const SeriesStatistics> statistics, ShownDigits digits) {
  std::string out(kByteOrderMark);
  out += delimited(data, statistics, digits, kCsv);
  return out;
}

std::string table_text(const std::vector<std::vector<std::string>>& rows, bool csv) {
  std::string out(csv ? kByteOrderMark : "");
  for (const std::vector<std::string>& row : rows) append_line(out, row, csv ? kCsv : kTsv);
  return out;
}

void five_numbers_json(JsonObject& series, const SeriesSummary* summary) {
  static const FiveNumbers kNone;
  const bool has = summary != nullptr && summary->has_values();
  const FiveNumbers& f = has ? summary->five : kNone;
  series.number_or_null("min", has, f.minimum.value);
  series.number_or_null("q1", has, f.lower_quartile.value);
  series.number_or_null("median", has, f.median.value);
  series.number_or_null("q3", has, f.upper_quartile.value);
  series.number_or_null("max", has, f.maximum.value);
}

}  // namespace hakohige

#include "stats/statistics_text.h"

#include <string_view>

#include "stats/statistics_list.h"

namespace hakohige {

namespace {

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

std::string delimited(const AnalysisState& state, ShownDigits digits, const Dialect& dialect) {
  std::string out;
  append_line(out, statistics_headers(), dialect);
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (is_present(state, k)) append_line(out, statistics_cells(state, k, digits), dialect);
  }
  return out;
}

}  // namespace

std::string statistics_tsv(const AnalysisState& state, ShownDigits digits) { return delimited(state, digits, kTsv); }

std::string statistics_csv(const AnalysisState& state, ShownDigits digits) {
  std::string out(kByteOrderMark);
  out += delimited(state, digits, kCsv);
  return out;
}

}  // namespace hakohige

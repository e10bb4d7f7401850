#include "workbook/text/text_cells.h"

#include <optional>

#include "core/double_text.h"

namespace hakohige {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits]
bool is_decimal_number(std::string_view s) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    return i > from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

CellValue text_cell_value(const SharedText& text) {
  if (text.empty()) return CellValue::empty();
  std::string_view number = trimmed(text.str());
  if (is_decimal_number(number)) {
    if (number.front() == '+') number.remove_prefix(1);
    // Beyond a double's range it stays text.
    if (const std::optional<double> value = read_double(number)) {
      if (number_text(*value) == number) return CellValue::of_number(*value);
      return CellValue::of_written_number(*value, std::string(number));
    }
  }
  return CellValue::of_text(text);
}

TextCells::TextCells(std::string sheet, int rows, int columns)
    : sheet_(std::move(sheet)), rows_(rows), columns_(columns),
      texts_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

void TextCells::put(int row, int column, std::string text) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
  texts_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)] = std::move(text);
}

CellValue TextCells::value(int row, int column) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return CellValue::empty();
  return text_cell_value(texts_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)]);
}

}  // namespace hakohige

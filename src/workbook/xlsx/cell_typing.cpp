#include "workbook/xlsx/cell_typing.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/double_text.h"
#include "workbook/xlsx/escaped_text.h"
#include "workbook/iso_date.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

WorkbookError bad_cell(const CellText& cell, std::string detail) {
  return WorkbookError(WorkbookError::Kind::BadCell)
      .cell(cell_name(cell.position.row, cell.position.column))
      .detail(std::move(detail));
}

// A number as written in <v>: the whole text, with a point as decimal
// separator whatever the locale.
double number_of(const CellText& cell, const ReadLimits& limits) {
  std::string_view v = trimmed(cell.value);
  if (v.size() > limits.max_number_chars) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .cell(cell_name(cell.position.row, cell.position.column))
        .detail("数値が " + std::to_string(limits.max_number_chars) + " 文字を超えます");
  }
  if (v.starts_with('+')) v.remove_prefix(1);
  const DoubleReading read = read_decimal(v);
  if (!read.value && !read.out_of_range) {
    throw bad_cell(cell, "数値" + quoted_excerpt(cell.value) + "が正しくありません");
  }
  double value = read.value.value_or(0.0);
  if (read.out_of_range) {
    // Tiny magnitudes read as 0; huge ones do not fit a double.
    const std::optional<double> near = leading_number(v);
    if (!near) {
      throw WorkbookError(WorkbookError::Kind::NumberTooLarge).cell(cell_name(cell.position.row, cell.position.column));
    }
    value = *near;
  }
  if (!std::isfinite(value)) throw bad_cell(cell, "数値" + quoted_excerpt(cell.value) + "が正しくありません");
  return value;
}

}  // namespace

std::optional<std::size_t> shared_string_index(const CellText& cell) {
  if (cell.type != "s" || !cell.has_value) return std::nullopt;
  const std::string_view v = trimmed(cell.value);
  std::size_t index = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return index;
}

// How the t attribute types a cell (ECMA-376 Part 1, 18.18.11 ST_CellType):
//
//   t            meaning          the value
//   (none) or n  number           <v>, a decimal number
//   s            shared string    <v>, a 0-based index into the shared strings
//   inlineStr    inline string    <is> (some writers use <v>)
//   str          formula string   <v>, the text that a formula gave
//   b            truth value      <v>, 0 or 1
//   e            error value      <v>, the code as shown, e.g. #N/A
//   d            date             <v>, ISO 8601; read as its serial number
//
// A formula's cached value is its value. A cell without <v> is empty
// whatever t says: a formula whose result was never saved, or a cell with
// only a style; so is a number or shared-string cell with an empty <v/>.
// A formula string with an empty <v></v> is a text of length 0. A cell
// with two <v> (or two <is>) has no value one could trust: it is refused.
CellValue typed_value(const CellText& cell, SharedStrings& strings, bool date1904, const ReadLimits& limits) {
  if (cell.repeated) throw bad_cell(cell, "値が 2 つあります");
  const std::string_view t = cell.type;
  if (t == "inlineStr") {
    if (cell.has_inline) return CellValue::of_text(decode_escapes(cell.inline_text));
    if (cell.has_value) return CellValue::of_text(decode_escapes(cell.value));
    return CellValue::empty();
  }
  if (!cell.has_value) return CellValue::empty();
  if (t == "str") return CellValue::of_text(decode_escapes(cell.value));

  const std::string_view v = trimmed(cell.value);
  if (v.empty()) return CellValue::empty();
  if (t.empty() || t == "n") return CellValue::of_number(number_of(cell, limits));
  if (t == "s") {
    const std::optional<std::size_t> index = shared_string_index(cell);
    if (!index) throw bad_cell(cell, "共有文字列の番号" + quoted_excerpt(v) + "が正しくありません");
    const SharedText* text = strings.at(*index, cell.position);
    if (text == nullptr) throw bad_cell(cell, "共有文字列の " + std::string(v) + " 番がありません");
    return CellValue::of_text(*text);
  }
  if (t == "b") {
    // xsd:boolean; some generators write it in capitals.
    if (v == "1" || v == "true" || v == "TRUE") return CellValue::of_boolean(true);
    if (v == "0" || v == "false" || v == "FALSE") return CellValue::of_boolean(false);
    throw bad_cell(cell, "真偽値" + quoted_excerpt(v) + "が正しくありません");
  }
  if (t == "e") return CellValue::of_error(std::string(v));
  if (t == "d") {
    const std::optional<double> serial = iso_date_serial(v, date1904);
    if (!serial) throw bad_cell(cell, "日付" + quoted_excerpt(v) + "が正しくありません");
    return CellValue::of_number(*serial);
  }
  throw bad_cell(cell, "セルの型" + quoted_excerpt(t) + "が不明です");
}

}  // namespace hakohige

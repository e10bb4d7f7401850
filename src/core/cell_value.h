#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hakohige {

// An immutable text that every copy shares: a long string that a workbook
// uses in thousands of cells is held once, not once per cell.
class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string text);  // implicit: any std::string is a text
  SharedText(const char* text) : SharedText(std::string(text)) {}

  const std::string& str() const;
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  bool empty() const { return text_ == nullptr || text_->empty(); }
  std::size_t size() const { return text_ == nullptr ? 0 : text_->size(); }
  // Whether both hold the very same storage (not merely equal texts).
  bool shares_storage_with(const SharedText& other) const { return text_ != nullptr && text_ == other.text_; }

  friend bool operator==(const SharedText& a, const SharedText& b) { return a.text_ == b.text_ || a.str() == b.str(); }

 private:
  std::shared_ptr<const std::string> text_;  // null: the empty text
};

// The content of one worksheet cell as the workbook reports it. A
// default-constructed value is "unset": it reads as 0 and as the empty text.
struct CellValue {
  enum class Kind { Empty, Number, Text, Boolean, Error };

  Kind kind = Kind::Empty;
  double number = 0.0;  // Number; 1/0 for Boolean
  SharedText text;      // Text (UTF-8); Error: the code as shown, e.g. "#N/A"; Number: see of_written_number

  static CellValue empty() { return {}; }
  static CellValue of_number(double v) { return {Kind::Number, v, {}}; }
  static CellValue of_text(SharedText s) { return {Kind::Text, 0.0, std::move(s)}; }
  // A number as a text file wrote it where that is not number_text() of
  // it ("9.0", "7.50"), so that a view can show the value as written.
  static CellValue of_written_number(double v, SharedText written) { return {Kind::Number, v, std::move(written)}; }
  static CellValue of_boolean(bool b) { return {Kind::Boolean, b ? 1.0 : 0.0, {}}; }
  static CellValue of_error(SharedText code) { return {Kind::Error, 0.0, std::move(code)}; }

  bool operator==(const CellValue&) const = default;
};

// Decimal writing of a number with at most 15 significant digits: fixed
// notation for 1E-5 <= |x| < 1E15, otherwise "1.5E+15" / "-2.5E-07".
std::string number_text(double value);

// The text form of a cell value: "" for empty, the text itself, "TRUE" or
// "FALSE", the error code, or number_text() for a number.
std::string text_form(const CellValue& value);

// The text form, but a number as it was written where a text file wrote
// it otherwise than number_text() does ("9.0").
std::string written_form(const CellValue& value);

// Whether the text form has no characters (an empty cell or a text of
// length 0; a number never is).
bool is_empty_text(const CellValue& value);

// Number of Unicode characters of the text form.
std::size_t text_length(const CellValue& value);
std::size_t utf8_length(std::string_view text);

// The number that a text begins with: blanks, tabs and line feeds skipped
// anywhere, optional sign, digits with one point, an E or D exponent, or
// &H / &O for a hexadecimal or octal whole number. A text that does not
// begin with a number gives 0. Returns nullopt when the number is too large
// for a double ("1E999"). Full-width digits, signs, point and comma, the
// minus sign and the ideographic and no-break spaces are read as their
// ASCII forms first (「－１２．５」 gives -12.5; 「１，５００」 gives 1).
std::optional<double> leading_number(std::string_view text);

// A leading number and whether it was all the text said: true for 「８５」,
// " 12 ", "1 000" and "&HFF"; false for "1,500", "12.5 cm", "欠席", "1E"
// and a blank. `found` tells a text that begins with a number ("1,500",
// "12.5 cm", "1E") from one that gives none at all ("欠席", a blank, "&H").
struct NumberReading {
  double value = 0.0;
  bool whole = false;
  bool found = false;
};
std::optional<NumberReading> read_leading_number(std::string_view text);

// The text with the characters above in their ASCII forms; nothing else
// changes.
std::string fold_number_characters(std::string_view text);

// The leading number of a value's text form; a text is read where it
// stands, not copied.
std::optional<double> leading_number(const CellValue& value);

}  // namespace hakohige

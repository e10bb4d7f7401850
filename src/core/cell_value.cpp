#include "core/cell_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/double_text.h"

namespace hakohige {

namespace {

// Significant digits and decimal exponent of |value| rounded to 15 digits.
struct Decimal {
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
};

Decimal round_to_15_digits(double magnitude) {
  const std::string text = scientific(magnitude, 14);
  const std::string_view s(text);  // d.dddddddddddddde+XX
  const std::size_t e = s.find('e');
  Decimal d;
  d.digits.push_back(s[0]);
  d.digits.append(s.substr(2, e - 2));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), d.exponent);
  return d;
}

bool is_skipped_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads on through the text, skipping blanks wherever they stand.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) { skip(); }
  bool done() const { return pos_ >= text_.size(); }
  char peek() const { return done() ? '\0' : text_[pos_]; }
  void next() { ++pos_; skip(); }

 private:
  void skip() {
    while (pos_ < text_.size() && is_skipped_blank(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

int digit_value(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

std::optional<NumberReading> radix_number(Cursor& cur, int base) {
  double value = 0.0;
  bool any_digit = false;
  for (int d; (d = digit_value(cur.peek(), base)) >= 0; cur.next()) {
    value = value * base + d;
    any_digit = true;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return NumberReading{value, any_digit && cur.done(), any_digit};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

SharedText::SharedText(std::string text)
    : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}

const std::string& SharedText::str() const {
  static const std::string kEmpty;
  return text_ == nullptr ? kEmpty : *text_;
}

std::string number_text(double value) {
  if (value == 0.0 || !std::isfinite(value)) return "0";  // also -0
  const Decimal d = round_to_15_digits(std::fabs(value));
  std::string out = value < 0 ? "-" : "";
  const int ndigits = static_cast<int>(d.digits.size());
  if (d.exponent >= -5 && d.exponent < 15) {
    if (d.exponent >= 0) {
      const int int_digits = d.exponent + 1;
      if (ndigits <= int_digits) {
        out += d.digits;
        out.append(static_cast<std::size_t>(int_digits - ndigits), '0');
      } else {
        out.append(d.digits, 0, static_cast<std::size_t>(int_digits));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(int_digits));
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out += d.digits;
    }
    return out;
  }
  out += d.digits[0];
  if (ndigits > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  out += d.exponent < 0 ? "E-" : "E+";
  const int e = std::abs(d.exponent);
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

std::string text_form(const CellValue& value) {
  switch (value.kind) {
    case CellValue::Kind::Empty: return {};
    case CellValue::Kind::Number: return number_text(value.number);
    case CellValue::Kind::Boolean: return value.number != 0.0 ? "TRUE" : "FALSE";
    case CellValue::Kind::Text:
    case CellValue::Kind::Error: return value.text;
  }
  return {};
}

std::string written_form(const CellValue& value) {
  if (value.kind == CellValue::Kind::Number && !value.text.empty()) return value.text;
  return text_form(value);
}

bool is_empty_text(const CellValue& value) {
  return value.kind == CellValue::Kind::Empty ||
         (value.kind == CellValue::Kind::Text && value.text.empty());
}

std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::size_t text_length(const CellValue& value) {
  if (value.kind == CellValue::Kind::Text || value.kind == CellValue::Kind::Error) return utf8_length(value.text);
  return utf8_length(text_form(value));
}

namespace {

// The decimal part of a leading number: its digits without the blanks,
// and where its first significant digit stands.
struct Mantissa {
  std::string digits;  // as written, with the point
  bool negative = false;
  bool any_digit = false;
  bool seen_nonzero = false;
  int int_digits = 0;   // significant digits before the point
  int frac_zeros = 0;   // zeros after the point before the first significant digit
};

Mantissa read_mantissa(Cursor& cur) {
  Mantissa m;
  if (cur.peek() == '+' || cur.peek() == '-') {
    m.negative = cur.peek() == '-';
    cur.next();
  }
  for (; is_digit(cur.peek()); cur.next()) {
    if (cur.peek() != '0' || m.seen_nonzero) {
      m.seen_nonzero = true;
      ++m.int_digits;
    }
    m.digits += cur.peek();
    m.any_digit = true;
  }
  if (cur.peek() == '.') {
    m.digits += '.';
    for (cur.next(); is_digit(cur.peek()); cur.next()) {
      if (!m.seen_nonzero && cur.peek() == '0') ++m.frac_zeros;
      else m.seen_nonzero = true;
      m.digits += cur.peek();
      m.any_digit = true;
    }
  }
  return m;
}

// An E or D exponent with an optional sign; 0 when there is none. Beyond
// any double's range it stops growing. `complete` tells whether a marker
// that stands there has digits after it.
std::int64_t read_exponent(Cursor& cur, bool& complete) {
  complete = true;
  const char marker = cur.peek();
  if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return 0;
  cur.next();
  bool negative = false;
  if (cur.peek() == '+' || cur.peek() == '-') {
    negative = cur.peek() == '-';
    cur.next();
  }
  complete = is_digit(cur.peek());
  std::int64_t exponent = 0;
  for (; is_digit(cur.peek()); cur.next()) {
    if (exponent < 100000000) exponent = exponent * 10 + (cur.peek() - '0');
  }
  return negative ? -exponent : exponent;
}

// The value of a mantissa with a significant digit. The decimal exponent of
// that first digit decides between an overflow (nullopt) and an underflow,
// which reads as 0.
std::optional<double> to_double(const Mantissa& m, std::int64_t exponent) {
  const std::int64_t magnitude = (m.int_digits > 0 ? m.int_digits - 1 : -(m.frac_zeros + 1)) + exponent;
  if (magnitude > 400) return std::nullopt;
  if (magnitude < -400) return 0.0;
  const std::string number = m.digits + 'e' + std::to_string(exponent);
  const DoubleReading read = read_decimal(number);
  if (read.out_of_range) {
    if (magnitude > 0) return std::nullopt;
    return 0.0;
  }
  const double value = read.value.value_or(0.0);
  if (!std::isfinite(value)) return std::nullopt;
  return m.negative ? -value : value;
}

}  // namespace

std::string fold_number_characters(std::string_view text) {
  const auto byte = [&](std::size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned c = byte(i);
    if (c == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x8B && byte(i + 2) <= 0x99) {
      // U+FF0B to U+FF19: ＋ ， － ． ／ and ０ to ９; the slash stays.
      const char ascii = static_cast<char>(byte(i + 2) - 0x8B + '+');
      if (ascii != '/') {
        out += ascii;
        i += 2;
        continue;
      }
    } else if (c == 0xE2 && byte(i + 1) == 0x88 && byte(i + 2) == 0x92) {  // U+2212 minus sign
      out += '-';
      i += 2;
      continue;
    } else if (c == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) {  // U+3000 ideographic space
      out += ' ';
      i += 2;
      continue;
    } else if (c == 0xC2 && byte(i + 1) == 0xA0) {  // U+00A0 no-break space
      out += ' ';
      i += 1;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::optional<NumberReading> read_leading_number(std::string_view text) {
  // Every character folded is outside ASCII: an ASCII text is read where
  // it stands.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::string folded = ascii ? std::string() : fold_number_characters(text);
  Cursor cur(ascii ? text : std::string_view(folded));
  if (cur.peek() == '&') {
    cur.next();
    const char radix = cur.peek();
    if (radix == 'H' || radix == 'h') return cur.next(), radix_number(cur, 16);
    if (radix == 'O' || radix == 'o') return cur.next(), radix_number(cur, 8);
    return NumberReading{};
  }
  const Mantissa mantissa = read_mantissa(cur);
  if (!mantissa.any_digit) return NumberReading{};
  bool complete = true;
  const std::int64_t exponent = read_exponent(cur, complete);
  const bool whole = complete && cur.done();
  if (!mantissa.seen_nonzero) return NumberReading{0.0, whole, true};
  const std::optional<double> value = to_double(mantissa, exponent);
  if (!value) return std::nullopt;
  return NumberReading{*value, whole, true};
}

std::optional<double> leading_number(std::string_view text) {
  const std::optional<NumberReading> reading = read_leading_number(text);
  if (!reading) return std::nullopt;
  return reading->value;
}

std::optional<double> leading_number(const CellValue& value) {
  if (value.kind == CellValue::Kind::Text || value.kind == CellValue::Kind::Error) return leading_number(value.text.str());
  return leading_number(text_form(value));
}

}  // namespace hakohige

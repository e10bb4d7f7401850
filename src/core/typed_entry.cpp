#include "core/typed_entry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/cell_value.h"

namespace hakohige {

bool typed_nothing(std::string_view typed) {
  const std::string folded = fold_number_characters(typed);
  return std::all_of(folded.begin(), folded.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

std::optional<double> typed_number(std::string_view typed) {
  const std::optional<NumberReading> reading = read_leading_number(typed);
  if (!reading || !reading->found || !reading->whole) return std::nullopt;
  return reading->value;
}

std::optional<int> typed_whole_number(std::string_view typed, int lowest, int highest) {
  const std::optional<double> number = typed_number(typed);
  if (!number || *number != std::floor(*number) || *number < lowest || *number > highest) return std::nullopt;
  return static_cast<int>(*number);
}

namespace {

// The text folded, without its blanks, the full-width slash as "/".
std::string compact(std::string_view typed) {
  const std::string folded = fold_number_characters(typed);
  std::string text;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (folded.compare(i, 3, "\xEF\xBC\x8F") == 0) {
      text += '/';
      i += 2;
    } else if (folded[i] != ' ' && folded[i] != '\t' && folded[i] != '\n') {
      text += folded[i];
    }
  }
  return text;
}

// Digits only, at most 18 of them (some may be wanted), as a whole number.
std::optional<std::uint64_t> digits_value(std::string_view digits, bool empty_allowed = false) {
  if ((digits.empty() && !empty_allowed) || digits.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<TypedRatio> typed_ratio(std::string_view typed) {
  std::string text = compact(typed);
  if (text.starts_with('+')) text.erase(0, 1);
  if (const std::size_t slash = text.find('/'); slash != std::string::npos) {
    const std::optional<std::uint64_t> a = digits_value(std::string_view(text).substr(0, slash));
    const std::optional<std::uint64_t> b = digits_value(std::string_view(text).substr(slash + 1));
    if (!a || !b || *b == 0) return std::nullopt;
    return TypedRatio{*a, *b};
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = std::string_view(text).substr(0, point);
  const std::string_view decimals = point == std::string::npos ? std::string_view() : std::string_view(text).substr(point + 1);
  if (whole.empty() && decimals.empty()) return std::nullopt;
  const std::optional<std::uint64_t> value = digits_value(std::string(whole) + std::string(decimals));
  if (!value || !digits_value(whole, true) || !digits_value(decimals, true)) return std::nullopt;
  std::uint64_t denominator = 1;
  for (std::size_t i = 0; i < decimals.size(); ++i) denominator *= 10;
  return TypedRatio{*value, denominator};
}

std::optional<std::uint64_t> typed_seed(std::string_view typed) {
  const std::string text = compact(typed);
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace hakohige

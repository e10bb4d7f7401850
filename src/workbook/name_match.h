#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace hakohige {

// Whether two names are equal when case is ignored, as spreadsheet programs
// compare sheet and workbook names: ASCII, Latin-1, Greek, Cyrillic and
// full-width Latin letters fold; everything else (kana, full-width digits)
// must match exactly. Both are UTF-8; invalid bytes compare as themselves.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Whether two names are equal once full-width and half-width forms are
// folded, as NFKC folds them, and case is ignored: full-width ASCII
// letters, digits and signs, the ideographic space, half-width katakana
// (with their voiced sound marks) and signs. A name typed on the command
// line, "データ1", finds the sheet 「データ１」.
bool equal_ignoring_width(std::string_view a, std::string_view b);

// The position of `wanted` among `count` names given by `name_at`: an exact
// match first, then one ignoring case, then one ignoring width and case.
template <typename NameAt>
std::optional<std::size_t> find_name(std::size_t count, NameAt name_at, std::string_view wanted) {
  for (const auto same : {+[](std::string_view a, std::string_view b) { return a == b; }, &equal_ignoring_case,
                          &equal_ignoring_width}) {
    for (std::size_t i = 0; i < count; ++i) {
      if (same(name_at(i), wanted)) return i;
    }
  }
  return std::nullopt;
}

}  // namespace hakohige

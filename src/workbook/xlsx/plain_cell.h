#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace hakohige {

// A cell as most writers write it, read from its bytes in one pass:
// <c r="B2" s="1" t="s"><f>…</f><v>3</v></c>, or <is><t>…</t></is> in
// place of <v>. The texts are views of the bytes read.
struct PlainCell {
  std::size_t bytes = 0;  // 0: not such a cell; the parser reads it
  std::optional<std::string_view> r;
  std::optional<std::string_view> t;
  bool has_formula = false;
  bool has_value = false;
  bool has_inline = false;
  std::string_view formula;
  std::string_view value;
  std::string_view inline_text;
};

// Reads the unprefixed <c> that opens `text`, when its markup is plain
// enough that the parser would accept it and report exactly what is kept
// here: printable ASCII without references, ']' or line ends, attributes
// without prefix or namespace declaration, each written once, single
// spaces between them, and no child but the ones above, nested no deeper
// than `max_depth` counts <c> itself. Anything else, or a cell cut off by
// the end of `text`, gives bytes 0.
PlainCell read_plain_cell(std::string_view text, int max_depth);

}  // namespace hakohige

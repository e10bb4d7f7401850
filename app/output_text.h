#pragma once

#include <string>
#include <string_view>

namespace hakohige {

// The text as well-formed UTF-8: every ill-formed sequence (a stray or
// missing continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF) becomes one U+FFFD per maximal bad subpart, as Unicode
// recommends.
std::string well_formed_utf8(std::string_view text);
bool is_well_formed_utf8(std::string_view text);

// A JSON string literal of the text, made well-formed first.
void append_json_string(std::string& out, std::string_view text);

// The double in its shortest round-trip form; null when it is not finite,
// which JSON has no number for.
void append_json_number(std::string& out, double value);

// A TSV field: backslash, tab, line feed and carriage return written as
// \\, \t, \n and \r, so that a field never splits its row or shifts a column.
std::string tsv_field(std::string_view text);

}  // namespace hakohige

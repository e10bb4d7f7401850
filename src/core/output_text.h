#pragma once

#include <string>
#include <string_view>

namespace hakohige {

// A JSON string literal of the text, made well-formed first.
void append_json_string(std::string& out, std::string_view text);

// The double in its shortest round-trip form; null when it is not finite,
// which JSON has no number for.
void append_json_number(std::string& out, double value);

// A TSV field: backslash, tab, line feed and carriage return written as
// \\, \t, \n and \r, so that a field never splits its row or shifts a column.
std::string tsv_field(std::string_view text);

}  // namespace hakohige

#pragma once

#include <string>
#include <string_view>

namespace hakohige {

// Part names of the package (ECMA-376 Part 2, 9.1). Real files spell them
// with any case and sometimes with '\' as separator, so names are compared
// through part_key().

// The form in which two names of one part are equal: ASCII lower case,
// '/' as separator, no leading '/'.
std::string part_key(std::string_view name);

// The part that a relationship target names, seen from `source_part`:
// absolute ("/xl/worksheets/sheet1.xml") or relative to the source's
// folder, %-escapes decoded, "." and ".." resolved, without a leading '/'.
std::string resolve_target(std::string_view source_part, std::string_view target);

// The relationships part of a part: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels"; the package itself ("") "_rels/.rels".
std::string relationships_part(std::string_view part);

}  // namespace hakohige

#pragma once

#include <string>
#include <string_view>

namespace hakohige {

// Strings of a workbook carry characters that XML cannot hold as _xHHHH_,
// the UTF-16 code unit in hex (ECMA-376 Part 1, 22.9.2.19 ST_Xstring):
// "_x000D_" is a carriage return, "_x005F_" a literal underscore, so
// "_x005F_x0041_" stays "_x0041_". Surrogate pairs are joined; a lone
// surrogate becomes U+FFFD. Anything else passes unchanged.
std::string decode_escapes(std::string_view text);

}  // namespace hakohige

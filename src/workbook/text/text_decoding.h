#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hakohige {

// The encodings a text file or a legacy string comes in.
enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Cp932 };

// `bytes` in `from`, as UTF-8; nullopt when they are not valid in it. The
// one place that knows a decoder, and each edition defines it in a library
// of its own that the workbook links: the desktop in text_decoding.cpp here
// with glibc's iconv, the browser in web/engine with its TextDecoder. No BOM
// is expected.
std::optional<std::string> decode_text(std::string_view bytes, TextEncoding from);

}  // namespace hakohige

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hakohige {

// The encodings a text file or a legacy string comes in.
enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Cp932 };

// `bytes` in `from`, as UTF-8; nullopt when they are not valid in it. The
// one place that knows a decoder: here glibc's iconv, in the browser its
// TextDecoder. No BOM is expected.
std::optional<std::string> decode_text(std::string_view bytes, TextEncoding from);

}  // namespace hakohige

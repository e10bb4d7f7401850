// decode_text for the browser: its TextDecoder, whose Shift_JIS is the one
// Windows writes (with the NEC and IBM extensions), where the C library of
// emscripten knows Shift_JIS only as JIS X 0208 and no CP932 at all.
#include "workbook/text/text_decoding.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "core/utf8.h"

namespace {

// The bytes decoded as UTF-8 in memory of malloc, its length at *length;
// null when they are not valid in the encoding.
EM_JS(char*, browser_decode, (const char* bytes, int size, const char* label, int* length), {
  const decoders = Module["hakohigeDecoders"] || (Module["hakohigeDecoders"] = {});
  const name = UTF8ToString(label);
  const decoder = decoders[name] || (decoders[name] = new TextDecoder(name, { fatal: true, ignoreBOM: true }));
  let text;
  try {
    text = decoder.decode(HEAPU8.subarray(bytes, bytes + size));
  } catch (e) {
    return 0;
  }
  const n = lengthBytesUTF8(text);
  const out = _malloc(n + 1);
  if (!out) return 0;
  stringToUTF8(text, out, n + 1);
  HEAP32[length >> 2] = n;
  return out;
});

const char* label(hakohige::TextEncoding encoding) {
  switch (encoding) {
    case hakohige::TextEncoding::Utf8: return "utf-8";
    case hakohige::TextEncoding::Utf16Le: return "utf-16le";
    case hakohige::TextEncoding::Utf16Be: return "utf-16be";
    case hakohige::TextEncoding::Cp932: return "shift_jis";
  }
  return "utf-8";
}

}  // namespace

namespace hakohige {

std::optional<std::string> decode_text(std::string_view bytes, TextEncoding from) {
  if (from == TextEncoding::Utf8) {
    if (!is_well_formed_utf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  if (bytes.empty()) return std::string();
  int length = 0;
  const std::unique_ptr<char, decltype(&std::free)> text(
      browser_decode(bytes.data(), static_cast<int>(bytes.size()), label(from), &length), &std::free);
  if (!text) return std::nullopt;
  return std::string(text.get(), static_cast<std::size_t>(length));
}

}  // namespace hakohige

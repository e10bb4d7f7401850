#include "workbook/text/text_decoding.h"

#include <iconv.h>

#include <cerrno>

#include "core/utf8.h"

namespace hakohige {

namespace {

const char* iconv_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16Le: return "UTF-16LE";
    case TextEncoding::Utf16Be: return "UTF-16BE";
    case TextEncoding::Cp932: return "CP932";  // Shift_JIS as Windows writes it, with its extensions
  }
  return "UTF-8";
}

class Converter {
 public:
  explicit Converter(TextEncoding from) : cd_(::iconv_open("UTF-8", iconv_name(from))) {}
  ~Converter() {
    if (ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<std::string> decode_text(std::string_view bytes, TextEncoding from) {
  if (from == TextEncoding::Utf8) {
    if (!is_well_formed_utf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  const Converter converter(from);
  if (!converter.ok()) return std::nullopt;
  std::string out(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  std::size_t written = 0;
  while (in_left > 0) {
    char* at = out.data() + written;
    std::size_t out_left = out.size() - written;
    const std::size_t result = ::iconv(converter.get(), &in, &in_left, &at, &out_left);
    written = out.size() - out_left;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno != E2BIG) return std::nullopt;  // EILSEQ: not this encoding; EINVAL: cut in a character
    out.resize(out.size() * 2);
  }
  out.resize(written);
  return out;
}

}  // namespace hakohige

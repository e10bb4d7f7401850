#include "share/qr_symbol.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace hakohige {

namespace {

struct FreeCode {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::optional<QrSymbol> share_qr_symbol(std::string_view text) {
  // Case-sensitive 8-bit mode: a link's letters keep their case, and the
  // encoder still switches to a denser mode for runs of digits.
  const std::string terminated(text);
  const std::unique_ptr<QRcode, FreeCode> code(QRcode_encodeString(terminated.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
  if (!code || code->version > kMaxShareQrVersion) return std::nullopt;  // ERANGE: more than version 40 holds
  QrSymbol symbol;
  symbol.version = code->version;
  symbol.size = code->width;
  symbol.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
  // Bit 0 of each byte is the module's colour; the others say which part
  // of the symbol it belongs to.
  for (std::size_t i = 0; i < symbol.dark.size(); ++i) symbol.dark[i] = code->data[i] & 1;
  return symbol;
}

std::string too_long_for_qr_text() {
  return "データが多すぎて QR コードにできません。リンクをコピーして送ってください。";
}

}  // namespace hakohige

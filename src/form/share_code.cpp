#include "form/share_code.h"

#include "share/qr_symbol.h"

namespace hakohige {

void DrawShareCode(std::string_view link, ShareCode& code) {
  code.version = 0;
  code.note.clear();
  const std::optional<QrSymbol> symbol = share_qr_symbol(link);
  if (!symbol) {
    DrawQrCode(0, {}, code.picture);
    code.picture.surface.Visible = false;
    code.note = too_long_for_qr_text();
    return;
  }
  DrawQrCode(symbol->size, symbol->dark, code.picture);
  code.version = symbol->version;
}

}  // namespace hakohige

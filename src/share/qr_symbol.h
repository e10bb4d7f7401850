#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hakohige {

// A QR code of a link, at error correction level M (15 % of the code may
// be lost: a projector's glare, a smudge on a screen).
struct QrSymbol {
  int version = 0;                  // 1 to kMaxShareQrVersion
  int size = 0;                     // modules a side, 17 + 4 × version
  std::vector<std::uint8_t> dark;   // size × size, row by row: 1 dark, 0 light

  bool is_dark(int row, int column) const { return dark[static_cast<std::size_t>(row * size + column)] != 0; }
};

// The largest version offered: 117 modules a side, which a phone still
// reads from the back of a classroom with the code filling a projector's
// height (about 5 pixels a module at 768). Larger codes exist up to 40,
// but their modules blur on a projector.
inline constexpr int kMaxShareQrVersion = 25;

// The symbol of the text in the smallest version that holds it; none when
// no version up to kMaxShareQrVersion does.
std::optional<QrSymbol> share_qr_symbol(std::string_view text);

// The Japanese line that says why a link has no QR code, and what to do.
std::string too_long_for_qr_text();

}  // namespace hakohige

#include "workbook/import_note.h"

#include <algorithm>

namespace hakohige {

std::string noted_text(std::string_view text) {
  std::size_t n = std::min(text.size(), kNotedTextBytes);
  while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return std::string(text.substr(0, n)) + (n < text.size() ? "…" : "");
}

}  // namespace hakohige

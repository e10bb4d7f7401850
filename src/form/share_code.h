#pragma once

#include <string>
#include <string_view>

#include "figures/qr_figure.h"

namespace hakohige {

// The QR code of a link as every front end shows it: drawn into the
// picture, or, for a link too long for a code that a phone reads from a
// projector, the picture left empty and the note that says to send the
// link instead.
struct ShareCode {
  QrPicture picture;
  int version = 0;   // of the code; 0 for none
  std::string note;  // Japanese; empty when there is a code
};

void DrawShareCode(std::string_view link, ShareCode& code);

}  // namespace hakohige

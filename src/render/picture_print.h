#pragma once

#include <QPrinter>
#include <QString>
#include <vector>

#include "canvas/picture_view.h"

namespace hakohige {

// A printer set up for the figures: their document name, landscape (both
// figures are far wider than high).
void prepare_printer(QPrinter& printer);

// Prints the visible surfaces on one page, as large as the page allows.
// Returns false when nothing was printed: nothing visible or the printer
// failed (with the Japanese message).
bool print_pictures(QPrinter& printer, const std::vector<PictureView>& views, QString* error_message = nullptr);

}  // namespace hakohige

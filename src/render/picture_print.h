#pragma once

#include <QPrinter>
#include <QString>
#include <vector>

#include "canvas/picture_view.h"

namespace hakohige {

// A printer set up for the figures: their document name, and landscape
// for a picture wider than high (the form's two figures), else portrait
// (the steps of the quartiles of many values).
void prepare_printer(QPrinter& printer, const std::vector<PictureView>& views);

// Prints the visible surfaces on one page, as large as the page allows.
// Returns false when nothing was printed: nothing visible or the printer
// failed (with the Japanese message).
bool print_pictures(QPrinter& printer, const std::vector<PictureView>& views, QString* error_message = nullptr);

}  // namespace hakohige

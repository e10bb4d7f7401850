#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "canvas/pictures.h"

namespace hakohige {

// Asks for a printer and prints the visible surfaces on one page, as large
// as the page allows. Returns false when nothing was printed: cancelled
// (error_message left empty), nothing visible or the printer failed.
bool print_pictures(QWidget* parent, const std::vector<PictureView>& views, QString* error_message = nullptr);

}  // namespace hakohige

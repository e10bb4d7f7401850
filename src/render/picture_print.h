#pragma once

#include <QDate>
#include <QPrinter>
#include <QString>
#include <vector>

#include "canvas/picture_view.h"
#include "render/picture_export.h"

namespace hakohige {

// A printer set up for the figures: their document name (the data title and
// sheet), and landscape for a picture wider than high (the form's two
// figures), else portrait (the steps of the quartiles of many values).
void prepare_printer(QPrinter& printer, const std::vector<PictureView>& views, const FigureCaption& caption = {});

// The header line of a printed page: the data title, the sheet and the date.
QString print_header(const FigureCaption& caption, const QDate& date);

// Prints the visible surfaces on one page, as large as the page allows,
// under a header line of today's date. Returns false when nothing was
// printed: nothing visible or the printer failed (with the Japanese message).
bool print_pictures(QPrinter& printer, const std::vector<PictureView>& views, QString* error_message = nullptr,
                    const FigureCaption& caption = {});

}  // namespace hakohige

#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "canvas/picture_sheet.h"
#include "canvas/picture_view.h"

namespace hakohige {

// The figures as one picture: the visible surfaces one above the other in
// the order given (the table above the box plot), each with its frame at its
// window size and the window's gap between them, on white with a small
// margin, in the figure palette. Sizes are logical pixels at 96 DPI. Needs
// only a QGuiApplication.

// A saved, copied or printed picture carries its caption (FigureCaption,
// canvas/picture_sheet.h) as a title line above the figures.

bool has_visible_picture(const std::vector<PictureView>& views);

// Empty when no surface is visible.
QSizeF pictures_size(const std::vector<PictureView>& views, const FigureCaption& caption = {});

// Paints the picture with its top-left corner at the painter's origin, one
// unit a logical pixel.
void paint_pictures(QPainter& painter, const std::vector<PictureView>& views, const FigureCaption& caption = {});

// Paints the picture as large as it fits into target, centred, keeping its
// proportions (a printed page).
void paint_pictures_fitted(QPainter& painter, const QRectF& target, const std::vector<PictureView>& views,
                           const FigureCaption& caption = {});

// The picture at scale device pixels per logical pixel; a null image when no
// surface is visible or the image cannot be allocated.
QImage picture_image(const std::vector<PictureView>& views, double scale = 2, const FigureCaption& caption = {});

// Writes the picture to path, in the format its extension names (.png at the
// given scale, .svg or .pdf with text kept as text), through a QSaveFile so
// that a failure leaves any earlier file as it was. On failure returns false
// and sets the Japanese message.
bool export_pictures(const std::vector<PictureView>& views, const QString& path, double scale,
                     QString* error_message, const FigureCaption& caption = {});

// Writes bytes (a table as CSV) to path as export_pictures writes a picture,
// with the same messages.
bool export_bytes(const QByteArray& bytes, const QString& path, QString* error_message);

// The file-dialog filter of the formats export_pictures writes.
QString picture_file_filter();

// Puts the picture on the clipboard as an image and, when table_text is not
// empty, that text with it (a worksheet or a word processor takes the one
// it can paste); false when nothing is visible.
bool copy_pictures_to_clipboard(const std::vector<PictureView>& views, double scale = 2,
                                const FigureCaption& caption = {}, const QString& table_text = {});

}  // namespace hakohige

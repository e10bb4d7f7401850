#include "render/picture_print.h"

#include <QPainter>

#include "render/picture_export.h"

namespace hakohige {

void prepare_printer(QPrinter& printer) {
  printer.setDocName(QStringLiteral("四分位数と箱ひげ図"));
  printer.setPageOrientation(QPageLayout::Landscape);
}

bool print_pictures(QPrinter& printer, const std::vector<PictureView>& views, QString* error_message) {
  if (error_message) error_message->clear();
  if (!has_visible_picture(views)) {
    if (error_message) *error_message = QStringLiteral("印刷する図がありません。");
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error_message) *error_message = QStringLiteral("プリンターに印刷を始められませんでした。");
    return false;
  }
  const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  paint_pictures_fitted(painter, page, views);
  return painter.end();
}

}  // namespace hakohige

#include "canvas/picture_print.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "canvas/picture_export.h"

namespace hakohige {

bool print_pictures(QWidget* parent, const std::vector<PictureView>& views, QString* error_message) {
  if (error_message) error_message->clear();
  if (!has_visible_picture(views)) {
    if (error_message) *error_message = QStringLiteral("印刷する図がありません。");
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("四分位数と箱ひげ図"));
  // Both figures are far wider than high.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("図の印刷"));
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error_message) *error_message = QStringLiteral("プリンターに印刷を始められませんでした。");
    return false;
  }
  const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  paint_pictures_fitted(painter, page, views, QGuiApplication::palette());
  return painter.end();
}

}  // namespace hakohige

#include "render/picture_print.h"

#include <QDir>
#include <QPainter>

#include "render/picture_export.h"

namespace hakohige {

namespace {

// The printer as the user chose it: the file of a print to file, else its name.
QString printer_shown(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) return QDir::toNativeSeparators(printer.outputFileName());
  return printer.printerName().isEmpty() ? QStringLiteral("プリンター") : printer.printerName();
}

bool fail(QString* error_message, const QString& message) {
  if (error_message) *error_message = message;
  return false;
}

}  // namespace

void prepare_printer(QPrinter& printer, const std::vector<PictureView>& views) {
  printer.setDocName(QStringLiteral("四分位数と箱ひげ図"));
  const QSizeF size = pictures_size(views);
  printer.setPageOrientation(size.height() > size.width() ? QPageLayout::Portrait : QPageLayout::Landscape);
}

bool print_pictures(QPrinter& printer, const std::vector<PictureView>& views, QString* error_message) {
  if (error_message) error_message->clear();
  if (!has_visible_picture(views)) return fail(error_message, QStringLiteral("印刷する図がありません。"));
  QPainter painter;
  if (!painter.begin(&printer)) {
    return fail(error_message, QStringLiteral("「%1」に印刷を始められませんでした。プリンターの接続と印刷の設定を確かめてください。")
                                   .arg(printer_shown(printer)));
  }
  const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  paint_pictures_fitted(painter, page, views);
  // The job is handed over at the end; the printer tells a failure there
  // by the painter's end or by its own state.
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return fail(error_message, QStringLiteral("「%1」への印刷に失敗しました。プリンターの状態を確かめて、もう一度印刷してください。")
                                   .arg(printer_shown(printer)));
  }
  return true;
}

}  // namespace hakohige

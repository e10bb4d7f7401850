#include "render/picture_print.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "render/fonts.h"

namespace hakohige {

namespace {

// The printer as the user chose it: the file of a print to file, else its name.
QString printer_shown(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) return QDir::toNativeSeparators(printer.outputFileName());
  return printer.printerName().isEmpty() ? QStringLiteral("プリンター") : printer.printerName();
}

constexpr double kHeaderPoints = 10.5;

bool fail(QString* error_message, const QString& message) {
  if (error_message) *error_message = message;
  return false;
}

}  // namespace

void prepare_printer(QPrinter& printer, const std::vector<PictureView>& views, const FigureCaption& caption) {
  printer.setDocName(QString::fromStdString(document_title(caption)));
  const QSizeF size = pictures_size(views, caption);
  printer.setPageOrientation(size.height() > size.width() ? QPageLayout::Portrait : QPageLayout::Landscape);
}

QString print_header(const FigureCaption& caption, const QDate& date) {
  QStringList parts;
  if (!caption.title.empty()) parts << QString::fromStdString(caption.title);
  if (!caption.sheet.empty()) parts << QStringLiteral("シート：%1").arg(QString::fromStdString(caption.sheet));
  parts << date.toString(QStringLiteral("yyyy年M月d日"));
  return parts.join(QStringLiteral("　"));
}

bool print_pictures(QPrinter& printer, const std::vector<PictureView>& views, QString* error_message,
                    const FigureCaption& caption) {
  if (error_message) error_message->clear();
  if (!has_visible_picture(views)) return fail(error_message, QStringLiteral("印刷する図がありません。"));
  QPainter painter;
  if (!painter.begin(&printer)) {
    return fail(error_message, QStringLiteral("「%1」に印刷を始められませんでした。プリンターの接続と印刷の設定を確かめてください。")
                                   .arg(printer_shown(printer)));
  }
  const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  // The header in a small print size, a line of it left free below.
  QFont font = figure_font(kHeaderPoints);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(kHeaderPoints * printer.resolution() / 72.0))));
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, &printer);
  const QString header = metrics.elidedText(print_header(caption, QDate::currentDate()), Qt::ElideRight, page.width());
  painter.drawText(QPointF(page.left(), page.top() + metrics.ascent()), header);
  const double below = 2 * metrics.height();
  paint_pictures_fitted(painter, page.adjusted(0, below, 0, 0), views, caption);
  // The job is handed over at the end; the printer tells a failure there
  // by the painter's end or by its own state.
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return fail(error_message, QStringLiteral("「%1」への印刷に失敗しました。プリンターの状態を確かめて、もう一度印刷してください。")
                                   .arg(printer_shown(printer)));
  }
  return true;
}

}  // namespace hakohige

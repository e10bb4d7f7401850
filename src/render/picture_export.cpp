#include "render/picture_export.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "render/surface_frame.h"
#include "render/text_measure.h"
#include "render/twips.h"
#include "svg/svg_picture.h"

namespace hakohige {

namespace {

constexpr double kMaxScale = 8;
// Vector devices get a fine grid of their own; the picture is scaled onto it.
constexpr int kPdfResolution = 1200;

// The title line at (left, top), logical pixels, fitted to width.
void paint_title(QPainter& painter, const std::string& title, double left, double top, double width) {
  if (title.empty()) return;
  const FittedText fitted = fit_text(FigureTextMeasure(), title, kTitleLinePoints, pixels_to_twips(width));
  painter.save();
  painter.translate(left, top);
  painter.scale(twips_to_pixels(1), twips_to_pixels(1));
  painter.setFont(figure_font_in_twips(fitted.FontSize));
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(painter.font(), painter.device());
  painter.drawText(QPointF(0, metrics.ascent()), QString::fromStdString(fitted.Text));
  painter.restore();
}

enum class Format { Png, Svg, Pdf };

std::optional<Format> format_of(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"png") return Format::Png;
  if (suffix == u"svg") return Format::Svg;
  if (suffix == u"pdf") return Format::Pdf;
  return std::nullopt;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

bool fail(QString* error_message, const QString& message) {
  if (error_message) *error_message = message;
  return false;
}

QSize whole(const QSizeF& size) { return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))}; }

// The figures are grey throughout (black on white, grey frame edges, grey
// anti-aliasing), so one byte a pixel holds them exactly. As a palette image
// libpng neither filters the rows nor deflates four bytes a pixel: the file
// is smaller and written several times faster. White, the background, comes
// first; a palette in ramp order would be written as a grey image, which is
// filtered again. A pixel of colour keeps the picture as it is.
QImage as_grey_palette(const QImage& image) {
  QImage out(image.size(), QImage::Format_Indexed8);
  if (out.isNull()) return image;
  QList<QRgb> table(256);
  for (int i = 0; i < 256; ++i) table[i] = qRgb(255 - i, 255 - i, 255 - i);
  out.setColorTable(table);
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* row = out.scanLine(y);
    for (int x = 0, width = image.width(); x < width; ++x) {
      const QRgb p = in[x];
      if (qRed(p) != qBlue(p) || qGreen(p) != qBlue(p)) return image;
      row[x] = static_cast<uchar>(255 - qBlue(p));
    }
  }
  out.setDotsPerMeterX(image.dotsPerMeterX());
  out.setDotsPerMeterY(image.dotsPerMeterY());
  return out;
}

bool write_png(const std::vector<PictureView>& views, double scale, QSaveFile& file, const FigureCaption& caption) {
  const QImage image = picture_image(views, scale, caption);
  return !image.isNull() && as_grey_palette(image).save(&file, "PNG");
}

// The same text the browser edition shows.
bool write_svg(const std::vector<PictureView>& views, QSaveFile& file, const FigureCaption& caption) {
  const std::string text = pictures_svg(views, FigureTextMeasure(), caption);
  return !text.empty() && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

bool write_pdf(const std::vector<PictureView>& views, QSaveFile& file, const FigureCaption& caption) {
  const QSizeF size = pictures_size(views, caption);
  QPdfWriter pdf(&file);
  pdf.setTitle(QString::fromStdString(document_title(caption)));
  pdf.setCreator(QStringLiteral("hakohige"));
  pdf.setResolution(kPdfResolution);
  const QSizeF points = size * (72 / kStandardDpi);
  pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const double scale = kPdfResolution / kStandardDpi;
  painter.scale(scale, scale);
  paint_pictures(painter, views, caption);
  return painter.end();
}

// Writes the file whole or not at all: a failure leaves any earlier file as
// it was, and says why.
template <typename Write>
bool write_through_save_file(const QString& path, QString* error_message, Write write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return fail(error_message,
                QStringLiteral("「%1」を書き込み用に開けません（%2）。").arg(shown(path), file.errorString()));
  }
  if (!write(file) || !file.commit()) {
    file.cancelWriting();
    return fail(error_message, QStringLiteral("「%1」に書き込めませんでした（%2）。").arg(shown(path), file.errorString()));
  }
  return true;
}

}  // namespace

bool has_visible_picture(const std::vector<PictureView>& views) {
  return std::any_of(views.begin(), views.end(), [](const PictureView& v) { return v.surface && v.surface->Visible; });
}

QSizeF pictures_size(const std::vector<PictureView>& views, const FigureCaption& caption) {
  const PictureSheet sheet = lay_out_pictures(views, caption);
  return {sheet.Width, sheet.Height};
}

void paint_pictures(QPainter& painter, const std::vector<PictureView>& views, const FigureCaption& caption) {
  const PictureSheet sheet = lay_out_pictures(views, caption);
  if (sheet.pictures.empty()) return;
  painter.fillRect(QRectF(0, 0, sheet.Width, sheet.Height), Qt::white);
  paint_title(painter, caption.title, sheet.title.Left, sheet.title.Top, sheet.title.Width);
  for (const PlacedPicture& placed : sheet.pictures) {
    const PixelRect& r = placed.outer;
    paint_framed_picture(painter, QRectF(r.Left, r.Top, r.Width, r.Height), *placed.view);
  }
}

void paint_pictures_fitted(QPainter& painter, const QRectF& target, const std::vector<PictureView>& views,
                           const FigureCaption& caption) {
  const QSizeF size = pictures_size(views, caption);
  if (size.isEmpty() || target.isEmpty()) return;
  const double scale = std::min(target.width() / size.width(), target.height() / size.height());
  painter.save();
  painter.translate(target.center() - QPointF(size.width(), size.height()) * scale / 2);
  painter.scale(scale, scale);
  paint_pictures(painter, views, caption);
  painter.restore();
}

QImage picture_image(const std::vector<PictureView>& views, double scale, const FigureCaption& caption) {
  const QSizeF size = pictures_size(views, caption);
  if (size.isEmpty() || !(scale > 0 && scale <= kMaxScale)) return {};
  QImage image(whole(size * scale), QImage::Format_RGB32);
  if (image.isNull()) return {};
  // Viewers that honour the pixel density show the picture at window size.
  const int dots_per_metre = static_cast<int>(std::lround(kStandardDpi * scale / 0.0254));
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  paint_pictures(painter, views, caption);
  return image;
}

bool export_pictures(const std::vector<PictureView>& views, const QString& path, double scale,
                     QString* error_message, const FigureCaption& caption) {
  const std::optional<Format> format = format_of(path);
  if (!format) {
    return fail(error_message, QStringLiteral("「%1」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。")
                                   .arg(shown(path)));
  }
  if (!has_visible_picture(views)) return fail(error_message, QStringLiteral("書き出す図がありません。"));
  if (*format == Format::Png && !(scale > 0 && scale <= kMaxScale)) {
    return fail(error_message, QStringLiteral("PNG の倍率 %1 は使えません。0 より大きく %2 以下にしてください。")
                                   .arg(scale)
                                   .arg(kMaxScale));
  }
  return write_through_save_file(path, error_message, [&views, format, scale, &caption](QSaveFile& file) {
    switch (*format) {
      case Format::Png:
        return write_png(views, scale, file, caption);
      case Format::Svg:
        return write_svg(views, file, caption);
      case Format::Pdf:
        return write_pdf(views, file, caption);
    }
    return false;
  });
}

bool export_bytes(const QByteArray& bytes, const QString& path, QString* error_message) {
  return write_through_save_file(path, error_message,
                                 [&bytes](QSaveFile& file) { return file.write(bytes) == bytes.size(); });
}

QString picture_file_filter() {
  return QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF 文書 (*.pdf)");
}

bool copy_pictures_to_clipboard(const std::vector<PictureView>& views, double scale, const FigureCaption& caption,
                                const QString& table_text) {
  const QImage image = picture_image(views, scale, caption);
  if (image.isNull()) return false;
  auto* data = new QMimeData;
  data->setImageData(image);
  if (!table_text.isEmpty()) data->setText(table_text);
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

}  // namespace hakohige

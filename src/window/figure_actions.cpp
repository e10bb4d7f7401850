#include "window/figure_actions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include "form/form.h"
#include "render/picture_export.h"
#include "render/picture_print.h"
#include "window/main_window.h"

namespace hakohige {

namespace {

const QString kSaveTitle = QStringLiteral("画像として保存");
const QString kCopyTitle = QStringLiteral("コピー");
const QString kPrintTitle = QStringLiteral("印刷");

// A name typed without an extension gets that of the filter chosen (PNG
// when the dialog tells none), so that the export knows the format.
QString with_filter_suffix(QString path, const QString& selected_filter) {
  if (!QFileInfo(path).suffix().isEmpty()) return path;
  const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(selected_filter);
  while (path.endsWith('.')) path.chop(1);
  return path + (suffix.hasMatch() ? suffix.captured(1) : QStringLiteral(".png"));
}

}  // namespace

FigureActions::FigureActions(MainWindow& main) : main_(main) {
  ask_save_path = [this](const QString& suggested, const QString& filters, QString* selected_filter) {
    return QFileDialog::getSaveFileName(&main_, kSaveTitle, suggested, filters, selected_filter);
  };
  ask_print_setup = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, &main_);
    dialog.setWindowTitle(QStringLiteral("図の印刷"));
    return dialog.exec() == QDialog::Accepted;
  };
}

FigureCaption FigureActions::caption_of(const ViewDefinition* view) const {
  return view != nullptr ? figure_caption(main_.form(), *view) : figure_caption(main_.form());
}

void FigureActions::save(const std::vector<PictureView>& views, const QString& file_name, const ViewDefinition* view) {
  main_.guarded(kSaveTitle, [this, &views, &file_name, view] {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString selected_filter;
    const QString path = ask_save_path(folder + "/" + file_name, picture_file_filter(), &selected_filter);
    if (path.isEmpty()) return;
    QString error;
    if (!export_pictures(views, with_filter_suffix(path, selected_filter), 2, &error, caption_of(view))) {
      main_.show_message(kSaveTitle, error);
    }
  });
}

void FigureActions::copy(const std::vector<PictureView>& views, const QString& text, const ViewDefinition* view) {
  main_.guarded(kCopyTitle, [this, &views, &text, view] {
    if (!copy_pictures_to_clipboard(views, 2, caption_of(view), text)) {
      main_.show_message(kCopyTitle, QStringLiteral("図をクリップボードにコピーできませんでした。"));
    }
  });
}

void FigureActions::print(const std::vector<PictureView>& views, const ViewDefinition* view) {
  main_.guarded(kPrintTitle, [this, &views, view] {
    if (!has_visible_picture(views)) {
      main_.show_message(kPrintTitle, QStringLiteral("印刷する図がありません。"));
      return;
    }
    const FigureCaption caption = caption_of(view);
    QPrinter printer(QPrinter::HighResolution);
    prepare_printer(printer, views, caption);
    if (!ask_print_setup(printer)) return;
    QString error;
    if (!print_pictures(printer, views, &error, caption)) main_.show_message(kPrintTitle, error);
  });
}

}  // namespace hakohige

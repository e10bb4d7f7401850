// 貼り付け (Ctrl+V): the window only reads the clipboard; the block
// becomes data as a sheet does, by the workbook layer's rules.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "window/main_window.h"
#include "workbook/paste/pasted_block.h"

namespace hakohige {

void MainWindow::paste_data() {
  if (load_) return;
  guarded(QStringLiteral("貼り付け"), [this] {
    PastedText pasted;
    // A spreadsheet and a browser offer both; the HTML keeps the cells
    // apart even where the text would not. A huge clipboard is cut just
    // past the limit, which the reader then names, before it is copied.
    const auto utf8 = [](const QString& text) {
      return text.left(static_cast<qsizetype>(ReadLimits{}.max_text_bytes) + 1).toStdString();
    };
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
      if (mime->hasHtml()) pasted.html = utf8(mime->html());
      if (mime->hasText()) pasted.plain = utf8(mime->text());
    }
    form_.Paste_Click(pasted);
    sync_from_model();
    show_notes(form_.LoadReport);
  });
}

}  // namespace hakohige

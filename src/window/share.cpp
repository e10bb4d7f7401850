// このデータを共有 and opening a shared link.
#include <QString>

#include "form/form_layout.h"
#include "window/main_window.h"
#include "window/share_dialog.h"

namespace hakohige {

void MainWindow::open_link(const std::string& link) {
  if (load_) return;
  guarded(QStringLiteral("共有リンクを開く"), [this, &link] {
    form_.Link_Open(link);
    sync_from_model();
    show_notes(form_.LoadReport);
  });
}

void MainWindow::share_data() {
  if (!form_.data) return;
  ShareDialog dialog(form_, page_url, this);
  dialog.page_url_changed = [this](const QString& url) {
    page_url = url;
    if (remember_page_url) remember_page_url(url);
  };
  dialog.save_code = [this](const std::vector<PictureView>& views) { save_figure(views, QStringLiteral("QRコード.png")); };
  dialog.exec();
}

}  // namespace hakohige

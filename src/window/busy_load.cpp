#include "window/busy_load.h"

#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <utility>

#include "window/main_window.h"
#include "window/workbook_load.h"

namespace hakohige {

namespace {

// A load that ends sooner shows only the wait cursor, so that an ordinary
// load does not flash a dialog.
constexpr int kBusyDialogDelayMs = 300;

const QString kLoadTitle = QStringLiteral("データの読み込み");

}  // namespace

BusyLoad::BusyLoad(MainWindow& main) : QObject(&main), main_(main) {
  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  delay_->setInterval(kBusyDialogDelayMs);
  connect(delay_, &QTimer::timeout, this, &BusyLoad::show_dialog);
}

BusyLoad::~BusyLoad() = default;

void BusyLoad::start(WorkbookLoad* load, const QString& title, const QString& busy_text,
                     std::function<void(WorkbookLoad& load)> done) {
  connect(load, &WorkbookLoad::finished, this, [this, load, title, done = std::move(done)] {
    // An abandoned load ends here too; only the current one counts.
    load->deleteLater();
    if (load != load_) return;
    load_ = nullptr;
    end();
    // A failure ends in the one message, as a failing action's does.
    main_.guarded(title, [load, &done] {
      if (load->failure) std::rethrow_exception(load->failure);
      done(*load);
    });
  });
  load_ = load;
  busy_text_ = busy_text;
  main_.setCursor(Qt::WaitCursor);
  delay_->start();
}

void BusyLoad::show_dialog() {
  if (!load_ || dialog_) return;
  dialog_ = new QProgressDialog(busy_text_, QStringLiteral("中止"), 0, 0, &main_);
  dialog_->setWindowTitle(kLoadTitle);
  dialog_->setWindowModality(Qt::NonModal);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  connect(dialog_, &QProgressDialog::canceled, this, &BusyLoad::abandon);
  dialog_->show();
}

void BusyLoad::end() {
  delay_->stop();
  main_.unsetCursor();
  if (!dialog_) return;
  dialog_->hide();
  std::exchange(dialog_, nullptr)->deleteLater();  // it may be the one calling
}

// 「中止」: the window is as it was before ①, at once; the worker stops at
// its next read and what it read is dropped.
void BusyLoad::abandon() {
  if (!load_) return;
  std::exchange(load_, nullptr)->cancel();
  end();
}

}  // namespace hakohige

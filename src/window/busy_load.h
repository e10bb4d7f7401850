#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QProgressDialog;
class QTimer;

namespace hakohige {

class MainWindow;
class WorkbookLoad;

// The one read under way in the main window: the wait cursor from its
// start, the dialog with its indeterminate bar and 「中止」 once it has
// taken a moment, and what it read handed on when it ends. Meanwhile the
// window takes no input but the dialog's.
class BusyLoad : public QObject {
  Q_OBJECT

 public:
  explicit BusyLoad(MainWindow& main);
  ~BusyLoad() override;

  bool running() const { return load_ != nullptr; }

  // The window is busy until `load` ends; then a failure shows in one
  // message titled `title`, and `done` takes what it read.
  void start(WorkbookLoad* load, const QString& title, const QString& busy_text,
             std::function<void(WorkbookLoad& load)> done);

 private:
  void show_dialog();
  void end();
  void abandon();

  MainWindow& main_;
  WorkbookLoad* load_ = nullptr;  // the load under way, or the opening of a workbook
  QString busy_text_;             // what the dialog says of it
  QTimer* delay_ = nullptr;       // until the dialog shows
  QProgressDialog* dialog_ = nullptr;
};

}  // namespace hakohige

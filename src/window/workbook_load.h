#pragma once

#include <QObject>
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "workbook/import.h"

class QThread;

namespace hakohige {

class ByteSource;

// Stage ① off the GUI thread: a worker reads the sheet, so that the window
// keeps painting while a big workbook is read. The window hands what it
// read to the form only when the load succeeded, and a cancelled load is
// simply dropped. Opening another workbook lists its sheets the same way.
class WorkbookLoad : public QObject {
  Q_OBJECT

 public:
  // Opens the workbook's bytes; called on the worker.
  using OpenSource = std::function<std::unique_ptr<ByteSource>(const std::filesystem::path&)>;

  // What the worker reads: the sheet of that name, or the names of the
  // sheets.
  enum class Task { ImportSheet, ListSheets };

  // Starts the worker at once.
  WorkbookLoad(std::string sheet, std::filesystem::path workbook, OpenSource open, QObject* parent = nullptr,
               Task task = Task::ImportSheet, ImportOptions options = {});
  // Cancels a load still running and waits for the worker to stop.
  ~WorkbookLoad() override;

  // Makes the worker's next read of the file fail, so that it stops early;
  // finished() still follows, with cancelled() true.
  void cancel();

  // After finished(): either failure is set or imported holds the sheet
  // read (sheets the names listed).
  bool cancelled() const;
  const std::filesystem::path& workbook() const { return workbook_; }
  Imported imported;
  std::vector<std::string> sheets;
  std::exception_ptr failure;

 signals:
  // On the thread that made the load, once the worker is done.
  void finished();

 private:
  void run();

  std::string sheet_;
  std::filesystem::path workbook_;
  OpenSource open_;
  Task task_;
  ImportOptions options_;
  std::atomic<bool> cancel_{false};
  std::unique_ptr<QThread> thread_;
};

}  // namespace hakohige

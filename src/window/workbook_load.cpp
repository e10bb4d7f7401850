#include "window/workbook_load.h"

#include <QThread>
#include <utility>

#include "workbook/package/byte_source.h"

namespace hakohige {

namespace {

// Thrown by a read after cancel(); the readers carry it out as they carry
// any failure of the bytes, and nothing reports it.
struct LoadCancelled {};

// The workbook's bytes, until the load is cancelled: then every read
// throws, and the import stops at its next read.
class CancellableSource final : public ByteSource {
 public:
  CancellableSource(ByteSource& bytes, const std::atomic<bool>& cancel) : bytes_(bytes), cancel_(cancel) {}

  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t read_at(std::uint64_t offset, std::span<char> out) override {
    if (cancel_.load(std::memory_order_relaxed)) throw LoadCancelled{};
    return bytes_.read_at(offset, out);
  }
  bool changed() const override { return bytes_.changed(); }
  void snapshot() override { bytes_.snapshot(); }

 private:
  ByteSource& bytes_;
  const std::atomic<bool>& cancel_;
};

}  // namespace

WorkbookLoad::WorkbookLoad(std::string sheet, std::filesystem::path workbook, OpenSource open, QObject* parent,
                           Task task, ImportOptions options)
    : QObject(parent),
      sheet_(std::move(sheet)),
      workbook_(std::move(workbook)),
      open_(std::move(open)),
      task_(task),
      options_(options),
      thread_(QThread::create([this] { run(); })) {
  // Emitted by the worker as it ends; delivered here on this object's thread.
  connect(thread_.get(), &QThread::finished, this, &WorkbookLoad::finished);
  thread_->start();
}

WorkbookLoad::~WorkbookLoad() {
  cancel();
  thread_->wait();
}

void WorkbookLoad::cancel() { cancel_.store(true, std::memory_order_relaxed); }

bool WorkbookLoad::cancelled() const { return cancel_.load(std::memory_order_relaxed); }

void WorkbookLoad::run() {
  try {
    const std::unique_ptr<ByteSource> file = open_(workbook_);
    CancellableSource bytes(*file, cancel_);
    if (task_ == Task::ListSheets) {
      sheets = list_sheets(bytes, workbook_).names;
    } else {
      imported = ImportDataSheet(bytes, workbook_, sheet_, ReadLimits{}, options_);
    }
    if (cancelled()) throw LoadCancelled{};
  } catch (...) {
    failure = std::current_exception();
  }
}

}  // namespace hakohige

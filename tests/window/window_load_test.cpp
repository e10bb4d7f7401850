// ① in the window: read on a worker, the window busy but painting, 「中止」
// and every failure leaving the state and the window as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include "qt_environment.h"
#include "window/surface_widget.h"
#include "window/workbook_load.h"
#include "window_fixture.h"
#include "workbook/package/byte_source.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Holds every read until opened, as a slow disk or network folder would.
class Gate {
 public:
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    opened_.wait_for(lock, 10s, [this] { return open_; });  // never hang the suite
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A workbook's bytes behind a gate, counting the reads that got through.
class GatedSource final : public ByteSource {
 public:
  GatedSource(const fs::path& path, std::shared_ptr<Gate> gate, std::shared_ptr<std::atomic<int>> reads)
      : bytes_(test_support::read_bytes(path)), memory_(bytes_), gate_(std::move(gate)), reads_(std::move(reads)) {}
  std::uint64_t size() const override { return memory_.size(); }
  std::size_t read_at(std::uint64_t offset, std::span<char> out) override {
    gate_->wait();
    ++*reads_;
    return memory_.read_at(offset, out);
  }

 private:
  std::string bytes_;
  MemorySource memory_;
  std::shared_ptr<Gate> gate_;
  std::shared_ptr<std::atomic<int>> reads_;
};

class WindowLoadTest : public test_support::WindowFixture {
 protected:
  // From here on ① reads another workbook, through the gate.
  void gate_the_next_loads() {
    other_ = dir_ / "別のブック.xlsx";
    test_support::write_workbook(other_, {test_support::data_sheet("サンプル", "別のデータ", {{"Z組", {100, 200}}})});
    window_->open_workbook = [path = other_, gate = gate_, reads = reads_](const fs::path&) {
      return std::make_unique<GatedSource>(path, gate, reads);
    };
  }

  QProgressDialog* busy_dialog() const { return window_->findChild<QProgressDialog*>(); }
  bool worker_running() const { return !window_->findChildren<WorkbookLoad*>().isEmpty(); }

  // What the user sees of the state a load leaves.
  void expect_first_workbook_summarised() {
    EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("五人の点数"));
    EXPECT_EQ(count(0), 5);
    EXPECT_EQ(window_->form().window_state(), WindowState::Summarised);
    EXPECT_TRUE(window_->Picture2->isVisible());
    EXPECT_TRUE(window_->Option1[0]->isChecked());
    EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
  }

  fs::path other_;
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  std::shared_ptr<std::atomic<int>> reads_ = std::make_shared<std::atomic<int>>(0);
};

TEST_F(WindowLoadTest, ASlowLoadShowsItIsBusyAndTakesNoInput) {
  load();
  click(window_->Command3);
  gate_the_next_loads();

  click(window_->Command2);
  ASSERT_TRUE(window_->loading());
  EXPECT_EQ(window_->cursor().shape(), Qt::WaitCursor);
  ASSERT_TRUE(QTest::qWaitFor([this] { return busy_dialog() && busy_dialog()->isVisible(); }, 3000));
  EXPECT_FALSE(busy_dialog()->isModal());
  EXPECT_EQ(busy_dialog()->maximum(), 0) << "an indeterminate bar";
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get())) << "the window still paints";

  // Every control ignores the user meanwhile.
  click(window_->Option1[3]);
  click(window_->Command4);
  click(window_->Command2);
  click(window_->Command1);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), window_->Picture2->mapToGlobal(QPoint(10, 10)));
  bool menu_requested = false;
  QObject::connect(window_->Picture2, &SurfaceWidget::context_menu_requested, [&] { menu_requested = true; });
  QApplication::sendEvent(window_->Picture2, &menu);
  EXPECT_FALSE(menu_requested);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(window_->form().SheetName, "サンプル");
  EXPECT_FALSE(window_->Picture3->isVisible());
  EXPECT_EQ(window_->findChildren<WorkbookLoad*>().size(), 1);

  gate_->open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->loading(); }, 10000));
  EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("別のデータ"));
  EXPECT_EQ(count(0), 2);
  EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(QTest::qWaitFor([this] { return busy_dialog() == nullptr; }));
  EXPECT_TRUE(messages_.empty());
}

// 「中止」 puts the window back at once; the worker stops at its next read and
// its copy of the state never reaches the form.
TEST_F(WindowLoadTest, CancelLeavesTheStateAndTheWindowAsTheyWere) {
  load();
  click(window_->Command3);
  gate_the_next_loads();

  click(window_->Command2);
  ASSERT_TRUE(QTest::qWaitFor([this] { return busy_dialog() && busy_dialog()->isVisible(); }, 3000));
  QPushButton* cancel = busy_dialog()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QString::fromUtf8("中止"));
  click(cancel);
  EXPECT_FALSE(window_->loading());
  expect_first_workbook_summarised();

  gate_->open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !worker_running(); }, 10000));
  EXPECT_LE(reads_->load(), 1) << "the reads stop once cancelled";
  expect_first_workbook_summarised();
  EXPECT_TRUE(messages_.empty());

  // The window works on as before.
  click(window_->Command4);
  EXPECT_TRUE(window_->Picture3->isVisible());
}

// Opening another workbook lists its sheets on the worker in the same way:
// busy, cancellable, and a cancelled opening keeps the workbook read.
TEST_F(WindowLoadTest, ASlowOpeningIsBusyAndCancelLeavesTheWorkbook) {
  load();
  click(window_->Command3);
  gate_the_next_loads();

  window_->sources().choose_workbook(other_);
  ASSERT_TRUE(window_->loading());
  ASSERT_TRUE(QTest::qWaitFor([this] { return busy_dialog() && busy_dialog()->isVisible(); }, 3000));
  EXPECT_EQ(busy_dialog()->labelText(), QString::fromUtf8("「別のブック.xlsx」を開いています…"));
  click(busy_dialog()->findChild<QPushButton*>());
  EXPECT_FALSE(window_->loading());
  gate_->open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !worker_running(); }, 10000));
  EXPECT_EQ(window_->workbook(), workbook_);
  expect_first_workbook_summarised();
  EXPECT_TRUE(messages_.empty());
}

// Nothing of the busy state outlives a load: no dialog, the arrow again.
TEST_F(WindowLoadTest, NothingOfTheBusyStateOutlivesALoad) {
  load();
  EXPECT_TRUE(QTest::qWaitFor([this] { return busy_dialog() == nullptr; }));
  EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("五人の点数"));
}

// Whatever the load meets ends in one message; the state and the window
// stay as the last load left them.
TEST_F(WindowLoadTest, EveryFailureEndsInOneMessage) {
  // Faults of the bytes name the workbook the window reads.
  const std::string shown = workbook_.string();
  struct Case {
    const char* name;
    std::function<void()> fault;  // thrown when the workbook is opened or read
    QString opening, reading;
  };
  // Opened outside the import, a fault is the window's own; met while
  // reading, the import names the workbook.
  const QString reader_fault = QString::fromUtf8(
      "ワークブック「データC2.xlsx」を読み込めませんでした（読み込みの途中で予期しない問題が起きました）。"
      "表計算ソフトで保存し直してから、もう一度読み込んでください。");
  const Case cases[] = {
      {"workbook fault", [shown] { throw WorkbookError(WorkbookError::Kind::FileMissing).file(shown); },
       QString::fromStdString("ワークブック「" + shown + "」が見つかりません。"),
       QString::fromStdString("ワークブック「" + shown + "」が見つかりません。")},
      {"out of memory", [] { throw std::bad_alloc(); },
       QString::fromUtf8("メモリが足りないため、続けられませんでした。ほかのアプリケーションを閉じてから、もう一度試してください。"),
       QString::fromUtf8("ワークブック「データC2.xlsx」を読み込むためのメモリが足りません。ほかのアプリを閉じてから、もう一度読み込んでください。")},
      {"anything else", [] { throw std::runtime_error("disk\non fire"); },
       QString::fromUtf8("思いがけないエラーのため、続けられませんでした（disk on fire）。もう一度試してください。"), reader_fault},
      {"not even an exception", [] { throw 42; },
       QString::fromUtf8("思いがけないエラーのため、続けられませんでした。もう一度試してください。"), reader_fault},
  };
  load();
  click(window_->Command3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool while_reading : {false, true}) {
      // A source whose every read fails, or no source at all.
      struct FailingSource final : public ByteSource {
        std::function<void()> fault;
        std::uint64_t size() const override { return 1000; }
        std::size_t read_at(std::uint64_t, std::span<char>) override {
          fault();
          return 0;
        }
      };
      window_->open_workbook = [&c, while_reading](const fs::path&) -> std::unique_ptr<ByteSource> {
        if (!while_reading) c.fault();
        auto source = std::make_unique<FailingSource>();
        source->fault = c.fault;
        return source;
      };
      messages_.clear();
      load();
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0], while_reading ? c.reading : c.opening);
      expect_first_workbook_summarised();
    }
  }
}

// Values read otherwise than they look are told once, after the window
// shows the data: the first ten, then how many more; a sheet of plain
// numbers is read without a word.
TEST_F(WindowLoadTest, ValuesReadOtherwiseThanTheyLookAreToldInOneMessage) {
  // Twelve columns, each with one 「欠席」 and, in the first, texts read by
  // their leading number: thirteen notes.
  test_support::FixtureRows rows = {{"欠席のある組"}, {"点"}, {std::monostate{}}};
  for (int k = 1; k <= 12; ++k) {
    rows[0].push_back("組" + std::to_string(k));
    rows[1].push_back("欠席");
    rows[2].push_back(k == 1 ? test_support::FixtureCell("1,50") : test_support::FixtureCell(50.0));
  }
  test_support::write_workbook(workbook_, {{"サンプル", rows}, test_support::data_sheet("データ１", "整数", {{"B組", {1, 2}}})});

  load();
  ASSERT_EQ(messages_.size(), 1u);
  const QStringList lines = messages_.front().split('\n');
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[0], "データを読み込みました。次の点を確かめて、必要ならデータを直してください。");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "・組1：文字のセル 1 個（欠席 1）を 0 として読みました");
  EXPECT_EQ(lines[3], "・組1：B3『1,50』を 1 として読みました");
  EXPECT_EQ(lines[11], "・組9：文字のセル 1 個（欠席 1）を 0 として読みました");
  EXPECT_EQ(lines[12], "・ほか 3 個");
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  EXPECT_EQ(window_->Label1->text(), "欠席のある組");

  click(window_->Option1[1]);
  load();
  EXPECT_EQ(messages_.size(), 1u);
}

// A grade book with an absence as 「欠席」 and one as a blank cell: the
// notice offers to read it again leaving them out, and that reading is new
// data, shown as after a sheet choice and ①. 欠測を除いて読む in the menu
// shows the setting and, switched, reads the data on show again at once.
TEST_F(WindowLoadTest, AbsencesAreLeftOutFromTheNoticeOrTheMenu) {
  using test_support::FixtureRows;
  const std::monostate none;
  const FixtureRows rows = {{"成績", "国語", "数学"}, {"点", 70.0, 5.0}, {none, "欠席", 5.0}, {none, 80.0, none}, {none, none, 6.0}};
  test_support::write_workbook(workbook_, {{"サンプル", rows}});
  const auto counts = [&] { return std::vector<int>{count(0), count(1)}; };
  const auto menu_item = [this] {
    const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture2));
    for (QAction* action : menu->actions()) {
      if (action->text() == QString::fromUtf8("欠測を除いて読む")) return action->isChecked();
    }
    ADD_FAILURE() << "no item 欠測を除いて読む";
    return false;
  };

  plot();
  EXPECT_EQ(counts(), (std::vector<int>{3, 2}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].split('\n').mid(2), QStringList({"・国語：文字のセル 1 個（欠席 1）を 0 として読みました",
                                                          "・数学：C4 が空白のため、C5 から下の 1 個は読みませんでした"}));
  EXPECT_EQ(notice_actions_[0], "文字と空白を除いて読み直す");
  EXPECT_FALSE(menu_item());

  press_notice_action_ = true;
  load();  // ① again, and the button of its notice
  EXPECT_EQ(counts(), (std::vector<int>{2, 3}));
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);  // the plot of the other reading is gone
  EXPECT_FALSE(window_->Picture3->isVisible());
  ASSERT_EQ(messages_.size(), 3u);
  EXPECT_EQ(messages_[2].split('\n').mid(2), QStringList({"・国語：文字のセル 1 個（欠席 1）を除いて読みました",
                                                          "・数学：空白のセル 1 個を除いて読みました"}));
  EXPECT_EQ(notice_actions_[2], "");
  EXPECT_TRUE(menu_item());

  click(window_->Command3);
  choose(window_->Picture2, "欠測を除いて読む");  // off: read again as the cells stand
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->loading(); }, 10000));
  EXPECT_EQ(counts(), (std::vector<int>{3, 2}));
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  EXPECT_EQ(messages_.size(), 4u);

  click(window_->Option1[0]);
  choose(window_->Picture2, "欠測を除いて読む");  // nothing on show: kept for the next ①
  EXPECT_FALSE(window_->loading());
  EXPECT_EQ(messages_.size(), 4u);
  load();
  EXPECT_EQ(counts(), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

#include "window/sample_viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "qt_environment.h"
#include "temp_dir.h"
#include "xlsx_fixture.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;
using test_support::data_sheet;
using test_support::write_workbook;

// A folder put first on PATH holding stand-ins that record their arguments.
class SampleViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = dir_ / "bin";
    fs::create_directories(bin_);
    books_ = dir_ / "授業 データ";  // a space and Japanese in the path
    fs::create_directories(books_);
    workbook_ = books_ / "データC2.xlsx";
    write_workbook(workbook_, {data_sheet("データ１", "一", {{"A", {1}}}), data_sheet("サンプル", "見本", {{"B", {2}}})});
    old_path_ = qgetenv("PATH");
    // Only the stand-ins: a real spreadsheet program must never start here.
    qputenv("PATH", QByteArray::fromStdString(bin_.string()));
  }
  void TearDown() override {
    qputenv("PATH", old_path_);
  }

  // A stand-in that writes one argument a line into its record file.
  void stand_in(const std::string& name) {
    const fs::path script = bin_ / name;
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  // The arguments a stand-in was started with; waits for the detached
  // process to write them.
  std::vector<std::string> recorded(const std::string& name) {
    const fs::path record = bin_ / (name + ".args");
    for (int i = 0; i < 200 && !fs::exists(record); ++i) QThread::msleep(25);
    QThread::msleep(50);
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  test_support::TempDir dir_;
  fs::path bin_, books_, workbook_;
  QByteArray old_path_;
};

TEST_F(SampleViewerTest, StartsTheSpreadsheetApplicationOnTheSampleSheet) {
  stand_in("soffice");
  stand_in("libreoffice");
  const SampleViewResult result = ShowSampleSheet(workbook_);
  EXPECT_EQ(result.outcome, SampleViewResult::Outcome::Opened);
  EXPECT_TRUE(result.message.isEmpty());
  const auto args = recorded("soffice");
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "--calc");
  const std::string expected_url =
      "file://" + dir_.path().string() +
      "/%E6%8E%88%E6%A5%AD%20%E3%83%87%E3%83%BC%E3%82%BF/%E3%83%87%E3%83%BC%E3%82%BFC2.xlsx#$'サンプル'.$A$1";
  EXPECT_EQ(args[1], expected_url);
  EXPECT_FALSE(fs::exists(bin_ / "libreoffice.args"));
}

TEST_F(SampleViewerTest, FallsBackToLibreofficeThenToTheDefaultHandler) {
  stand_in("libreoffice");
  EXPECT_EQ(ShowSampleSheet(workbook_).outcome, SampleViewResult::Outcome::Opened);
  EXPECT_EQ(recorded("libreoffice").at(0), "--calc");

  fs::remove(bin_ / "libreoffice");
  stand_in("xdg-open");
  const SampleViewResult result = ShowSampleSheet(workbook_);
  EXPECT_EQ(result.outcome, SampleViewResult::Outcome::OpenedByDefault);
  EXPECT_TRUE(result.message.contains("libreoffice-calc"));
  EXPECT_EQ(recorded("xdg-open"), std::vector<std::string>{workbook_.string()});
}

TEST_F(SampleViewerTest, NothingToOpenWithSaysSo) {
  const SampleViewResult result = ShowSampleSheet(workbook_);
  EXPECT_EQ(result.outcome, SampleViewResult::Outcome::Failed);
  EXPECT_EQ(result.message.toStdString(), "ワークブック「" + workbook_.filename().string() +
                                              "」を開けるアプリが見つかりません。パッケージ libreoffice-calc を入れてください。");
}

TEST_F(SampleViewerTest, ChecksTheWorkbookAndTheSheetFirst) {
  stand_in("soffice");
  const fs::path without_sample = books_ / "other.xlsx";
  write_workbook(without_sample, {data_sheet("データ１", "一", {{"A", {1}}})});
  SampleViewResult result = ShowSampleSheet(without_sample);
  EXPECT_EQ(result.outcome, SampleViewResult::Outcome::Failed);
  EXPECT_EQ(result.message.toStdString(), "ワークブック「other.xlsx」にシート「サンプル」がありません（あるシート：「データ１」）。");

  result = ShowSampleSheet(books_ / "missing.xlsx");
  EXPECT_EQ(result.outcome, SampleViewResult::Outcome::Failed);
  EXPECT_TRUE(result.message.contains("missing.xlsx"));
  EXPECT_FALSE(fs::exists(bin_ / "soffice.args"));  // nothing was started
}

TEST(SheetJumpUrl, QuotesTheSheetName) {
  EXPECT_EQ(sheet_jump_url("/tmp/a b.xlsx", "it's").toStdString(), "file:///tmp/a%20b.xlsx#$'it''s'.$A$1");
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QCoreApplication>(argc, argv);
}

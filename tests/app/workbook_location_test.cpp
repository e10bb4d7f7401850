#include "app/workbook_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "temp_dir.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;

class WorkbookLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = dir_ / "lib" / "hakohige";
    fs::create_directories(program_);
    std::ofstream(program_ / kWorkbookFileName) << "bundled";
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
  }
  static std::string content(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  test_support::TempDir dir_;
  fs::path program_;
};

TEST_F(WorkbookLocationTest, WritableProgramFolderUsesTheWorkbookThere) {
  const WorkbookLocation at = locate_workbook_in({}, program_, true);
  EXPECT_EQ(at.path, program_ / kWorkbookFileName);
  EXPECT_EQ(at.source, WorkbookLocation::Source::ProgramFolder);
  EXPECT_FALSE(fs::exists(dir_ / "data"));
}

TEST_F(WorkbookLocationTest, InstalledProgramUsesAPerUserCopyMadeOnce) {
  const fs::path copy = dir_ / "data" / "hakohige" / kWorkbookFileName;
  WorkbookLocation at = locate_workbook_in({}, program_, false);
  EXPECT_EQ(at.path, copy);
  EXPECT_EQ(at.source, WorkbookLocation::Source::UserCopy);
  EXPECT_EQ(content(copy), "bundled");

  std::ofstream(copy) << "the user's own data";
  std::ofstream(program_ / kWorkbookFileName) << "a newer bundled workbook";
  at = locate_workbook_in({}, program_, false);
  EXPECT_EQ(content(at.path), "the user's own data");  // never overwritten
  EXPECT_EQ(fs::directory_iterator(copy.parent_path())->path(), copy);  // no partial file left
}

TEST_F(WorkbookLocationTest, TheCommandLineWins) {
  const WorkbookLocation at = locate_workbook_in("mine.xlsx", program_, false);
  EXPECT_EQ(at.path, "mine.xlsx");
  EXPECT_EQ(at.source, WorkbookLocation::Source::Option);
  EXPECT_FALSE(fs::exists(dir_ / "data"));
}

TEST_F(WorkbookLocationTest, DefaultDataHomeIsUnderHome) {
  ::unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(user_data_folder(), fs::path(home) / ".local/share/hakohige");
}

}  // namespace
}  // namespace hakohige

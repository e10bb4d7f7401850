// The Qt module's entry as the program calls it, with the command line: the
// module reads it itself, and whatever a mode meets ends in one line and an
// exit code, never in an exception through the entry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/gui_entry.h"
#include "temp_dir.h"

namespace {

// The next allocation of at least this many bytes fails, once; 0: none.
std::atomic<std::size_t> g_fail_from{0};

}  // namespace

// Replaced for the whole process, the module included. The compiler takes
// free() on what this operator new returns for a mismatch; it is the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  std::size_t limit = g_fail_from.load();
  if (limit != 0 && size >= limit && g_fail_from.compare_exchange_strong(limit, 0)) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

const fs::path kModule = fs::path(HAKOHIGE_BINARY_DIR) / "app" / HAKOHIGE_QT_MODULE;
const fs::path kWorkbook = fs::path(HAKOHIGE_BINARY_DIR) / "app" / "データC2.xlsx";

hakohige::QtEntry module_entry() {
  void* module = ::dlopen(kModule.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(module, nullptr) << ::dlerror();
  return module == nullptr ? nullptr : reinterpret_cast<hakohige::QtEntry>(::dlsym(module, HAKOHIGE_QT_ENTRY));
}

// The entry's argc and argv, as main() has them.
struct CommandLine {
  explicit CommandLine(std::vector<std::string> args) : args(std::move(args)) {
    for (std::string& arg : this->args) argv.push_back(arg.data());
    argv.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(args.size()); }
  std::vector<std::string> args;
  std::vector<char*> argv;
};

TEST(QtEntry, AnExportThatRunsOutOfMemoryEndsInOneLine) {
  const hakohige::QtEntry entry = module_entry();
  ASSERT_NE(entry, nullptr);

  hakohige::test_support::TempDir dir;
  const fs::path export_file = dir / "図.png";
  CommandLine line({"hakohige", kWorkbook.string(), "--export", export_file.string()});

  // The read buffer of the workbook is the first allocation that large.
  testing::internal::CaptureStderr();
  g_fail_from = 64 << 10;
  const int exit_code = entry(line.argc(), line.argv.data());
  g_fail_from = 0;
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exit_code, hakohige::kExitWorkbookError);
  const std::string message =
      "hakohige: ワークブック「データC2.xlsx」を読み込むためのメモリが足りません。ほかのアプリを閉じてから、もう一度読み込んでください。\n";
  EXPECT_NE(err.find(message), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(export_file));

  // The same entry exports as ever once memory is there.
  testing::internal::CaptureStderr();
  EXPECT_EQ(entry(line.argc(), line.argv.data()), hakohige::kExitOk);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::exists(export_file));
}

// What it cannot carry out it says as the program does, with exit code 2.
TEST(QtEntry, ReadsItsOwnCommandLine) {
  const hakohige::QtEntry entry = module_entry();
  ASSERT_NE(entry, nullptr);
  hakohige::test_support::TempDir dir;
  CommandLine line({"hakohige", "--export", (dir / "図.png").string(), "--scale", "9"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(entry(line.argc(), line.argv.data()), hakohige::kExitUsage);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "hakohige: --scale の値「9」は使えません（0.25 から 8 までの数）。\n詳しくは hakohige --help を見てください。\n");
  EXPECT_FALSE(fs::exists(dir / "図.png"));
}

}  // namespace

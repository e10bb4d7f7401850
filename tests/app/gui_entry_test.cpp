// The Qt module's entry as the program calls it: whatever a mode meets ends
// in one line and exit code 1, never in an exception through the entry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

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

TEST(QtEntry, AnExportThatRunsOutOfMemoryEndsInOneLine) {
  void* module = ::dlopen(kModule.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  const auto entry = reinterpret_cast<hakohige::QtEntry>(::dlsym(module, HAKOHIGE_QT_ENTRY));
  ASSERT_NE(entry, nullptr);

  hakohige::test_support::TempDir dir;
  hakohige::Options options;
  options.mode = hakohige::Options::Mode::Export;
  options.workbook = kWorkbook;
  options.export_file = dir / "図.png";
  char name[] = "hakohige";
  char* argv[] = {name, nullptr};

  // The read buffer of the workbook is the first allocation that large.
  testing::internal::CaptureStderr();
  g_fail_from = 64 << 10;
  const int exit_code = entry(1, argv, &options);
  g_fail_from = 0;
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exit_code, hakohige::kExitWorkbookError);
  const std::string line =
      "hakohige: ワークブック「データC2.xlsx」を読み込むためのメモリが足りません。ほかのアプリを閉じてから、もう一度読み込んでください。\n";
  EXPECT_NE(err.find(line), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(options.export_file));

  // The same entry exports as ever once memory is there.
  testing::internal::CaptureStderr();
  EXPECT_EQ(entry(1, argv, &options), hakohige::kExitOk);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::exists(options.export_file));
}

}  // namespace

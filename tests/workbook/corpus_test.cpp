// One workbook of the shared corpus, named on the command line: real files
// saved by many programs, some of them hostile. Every sheet either loads or
// gives a one-line message that names the file, and a failed load changes
// nothing. CTest runs one of these per workbook, and once with
// `--corpus FOLDER` to check that the corpus is there, which only CI
// insists on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "series.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

// From the command line: one of them.
std::filesystem::path g_workbook;
std::filesystem::path g_corpus;

bool names_the_file(const std::string& message, const std::filesystem::path& file) {
  return message.find("「" + file.filename().string() + "」") != std::string::npos ||
         message.find("「" + file.string() + "」") != std::string::npos;
}

bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

TEST(Corpus, IsThere) {
  if (g_corpus.empty()) GTEST_SKIP() << "no corpus folder given";
  if (std::filesystem::is_directory(g_corpus)) return;
  if (in_ci()) FAIL() << "no corpus at " << g_corpus << " (set HAKOHIGE_CORPUS_DIR)";
  GTEST_SKIP() << "no corpus at " << g_corpus;
}

TEST(Corpus, EverySheetLoadsOrSaysWhyNot) {
  if (g_workbook.empty()) GTEST_SKIP() << "no workbook given";
  const std::filesystem::path& file = g_workbook;
  std::vector<std::string> names;
  try {
    names = list_sheets(file).names;
  } catch (const WorkbookError& e) {
    EXPECT_TRUE(names_the_file(japanese_message(e), file)) << japanese_message(e);
    std::cout << "refused: " << japanese_message(e) << '\n';
    return;
  }
  int loaded = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto state = std::make_unique<AnalysisState>();
    state->SheetName = name;
    state->DataTitle = CellValue::of_text("before");
    const auto before = std::make_unique<AnalysisState>(*state);
    try {
      ImportDataSheet(*state, file);
      ++loaded;
      for (int k = 0; k < kSeriesSlots; ++k) {
        if (is_present(*state, k)) {
          EXPECT_LE(state->SeriesCount[static_cast<std::size_t>(k)], kMaxValues);
        }
      }
    } catch (const WorkbookError& e) {
      const std::string message = japanese_message(e);
      EXPECT_TRUE(names_the_file(message, file)) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      EXPECT_TRUE(test_support::same_load_fields(*state, *before)) << message;
    }
  }
  std::cout << names.size() << " sheets, " << loaded << " loaded\n";
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 2 && std::string(argv[1]) == "--corpus") {
    hakohige::g_corpus = argv[2];
  } else if (argc > 1) {
    hakohige::g_workbook = argv[1];
  }
  return RUN_ALL_TESTS();
}

// Every sheet of every workbook in the shared corpus: real files saved by
// many programs, some of them hostile. Each load either succeeds or gives
// a message that names the file, and a failed one changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "series.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

const std::filesystem::path kCorpus = HAKOHIGE_SOURCE_DIR "/../shared/corpus";

std::vector<std::filesystem::path> corpus_files() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xlsx") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool names_the_file(const std::string& message, const std::filesystem::path& file) {
  return message.find("「" + file.filename().string() + "」") != std::string::npos ||
         message.find("「" + file.string() + "」") != std::string::npos;
}

TEST(Corpus, EverySheetLoadsOrSaysWhyNot) {
  if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
  int books = 0, sheets = 0, loaded = 0, refused = 0;
  for (const std::filesystem::path& file : corpus_files()) {
    SCOPED_TRACE(file.string());
    ++books;
    std::vector<std::string> names;
    try {
      names = list_sheets(file);
    } catch (const WorkbookError& e) {
      ++refused;
      EXPECT_TRUE(names_the_file(japanese_message(e), file)) << japanese_message(e);
      continue;
    }
    for (const std::string& name : names) {
      ++sheets;
      AnalysisState state{};
      state.SheetName = name;
      state.DataTitle = CellValue::of_text("before");
      const AnalysisState before = state;
      try {
        ImportDataSheet(state, file);
        ++loaded;
        for (int k = 0; k < kSeriesSlots; ++k) {
          if (is_present(state, k)) {
            EXPECT_LE(state.SeriesCount[static_cast<std::size_t>(k)], kMaxValues);
          }
        }
      } catch (const WorkbookError& e) {
        ++refused;
        const std::string message = japanese_message(e);
        EXPECT_TRUE(names_the_file(message, file)) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_TRUE(test_support::same_load_fields(state, before)) << message;
      }
    }
  }
  std::cout << books << " workbooks, " << sheets << " sheets: " << loaded << " loaded, " << refused << " refused\n";
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace hakohige

// One workbook of the shared corpus, named on the command line: real files
// saved by many programs, some of them hostile. Every sheet either loads or
// gives a one-line message that names the file. CTest runs one of these per workbook, and once with
// `--corpus FOLDER` to check that the corpus is there, which only CI
// insists on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "series.h"
#include "workbook/book.h"
#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/open_book.h"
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

// A failed load's message names the file in one line.
void expect_refusal(const WorkbookError& e, const std::filesystem::path& file) {
  const std::string message = japanese_message(e);
  EXPECT_TRUE(names_the_file(message, file)) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// The workbook is opened once and every sheet read from that one open, as
// the load reads one (a workbook may hold a thousand sheets). The first
// sheet also goes through the load itself, which must agree.
TEST(Corpus, EverySheetLoadsOrSaysWhyNot) {
  if (g_workbook.empty()) GTEST_SKIP() << "no workbook given";
  const std::filesystem::path& file = g_workbook;
  std::unique_ptr<FileSource> source;
  std::unique_ptr<Book> book;
  std::vector<std::string> names;
  try {
    names = list_sheets(file).names;
    source = FileSource::open(file);
    book = open_book(*source, file, ReadLimits{});
  } catch (const WorkbookError& e) {
    EXPECT_TRUE(names_the_file(japanese_message(e), file)) << japanese_message(e);
    std::cout << "refused: " << japanese_message(e) << '\n';
    return;
  }
  ASSERT_EQ(book->sheet_names(), names);
  int loaded = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::optional<DataSet> read;
    try {
      const std::unique_ptr<SheetCells> cells = book->read_window(name, kMaxValues + 1, kSeriesSlots + 1);
      read = ImportSheetCells(*cells).data;
      ++loaded;
      for (const Series& series : read->series) EXPECT_LE(series.count(), kMaxValues);
    } catch (WorkbookError& e) {
      e.file(file);  // as the load names it
      expect_refusal(e, file);
    }
    if (&name != &names.front()) continue;
    std::optional<DataSet> loaded_alone;
    try {
      loaded_alone = ImportDataSheet(file, name).data;
    } catch (const WorkbookError& e) {
      expect_refusal(e, file);
    }
    ASSERT_EQ(loaded_alone.has_value(), read.has_value());
    if (read) {
      EXPECT_TRUE(test_support::same_data(*loaded_alone, *read));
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

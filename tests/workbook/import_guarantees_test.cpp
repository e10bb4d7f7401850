// What the import promises beyond the cells it reads: the sheet found as
// spreadsheet programs find it, and a workbook file that is never written.
#include "workbook/import.h"

#include <gtest/gtest.h>

#include <memory>

#include "temp_dir.h"
#include "xlsx_fixture.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::HandMade;
using test_support::TempDir;

std::string one_cell_sheet(const std::string& text) {
  return "<row r='1'><c r='A1' t='inlineStr'><is><t>" + text + "</t></is></c></row>";
}

TEST(ImportGuarantees, FindsTheSheetByExactNameThenIgnoringCase) {
  const TempDir dir;
  HandMade book;
  book.sheets = {{"data", one_cell_sheet("lower")}, {"Data", one_cell_sheet("capital")}};
  test_support::write_bytes(dir / "Book.xlsx", test_support::hand_made(book));

  const auto title_of = [&](const std::string& sheet) {
    auto state = std::make_unique<AnalysisState>();
    state->SheetName = sheet;
    ImportDataSheet(*state, dir / "Book.xlsx");
    return state->DataTitle;
  };
  EXPECT_EQ(title_of("Data"), CellValue::of_text("capital"));
  EXPECT_EQ(title_of("DATA"), CellValue::of_text("lower"));
}

TEST(ImportGuarantees, TheWorkbookIsNeverWritten) {
  const TempDir dir;
  const std::filesystem::path path = dir / "データC2.xlsx";
  {
    test_support::XlsxWriter w(path);
    w.sheet("データ１").text(1, 1, "t").text(1, 2, "a").number(2, 2, 1);
    w.close();
  }
  const std::string bytes = test_support::read_bytes(path);
  const auto modified = std::filesystem::last_write_time(path);
  auto state = std::make_unique<AnalysisState>();
  state->SheetName = "データ１";
  ImportDataSheet(*state, path);
  EXPECT_EQ(state->SeriesCount[0], 1);

  EXPECT_EQ(test_support::read_bytes(path), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(path), modified);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left beside it
}

}  // namespace
}  // namespace hakohige

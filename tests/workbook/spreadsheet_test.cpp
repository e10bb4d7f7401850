// The spreadsheet layer: lookups by name as spreadsheet programs do them,
// a workbook file that is never written, and a file that changes while
// it is read.
#include "workbook/spreadsheet.h"

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "xlsx_fixture.h"
#include "zip_fixture.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

using test_support::HandMade;
using test_support::TempDir;

std::string one_cell_sheet(const std::string& text) {
  return "<row r='1'><c r='A1' t='inlineStr'><is><t>" + text + "</t></is></c></row>";
}

TEST(Spreadsheet, FindsSheetsAndWorkbooksByExactNameThenIgnoringCase) {
  const TempDir dir;
  HandMade book;
  book.sheets = {{"data", one_cell_sheet("lower")}, {"Data", one_cell_sheet("capital")}};
  test_support::write_bytes(dir / "Book.xlsx", test_support::hand_made(book));

  sheetapp::Application app;
  app.Workbooks().Open(dir / "Book.xlsx", 0);
  sheetapp::Workbook& workbook = app.Workbooks().Item("book.XLSX");
  EXPECT_EQ(workbook.Worksheets("Data").Cells(1, 1).Value(), CellValue::of_text("capital"));
  EXPECT_EQ(workbook.Worksheets("DATA").Cells(1, 1).Value(), CellValue::of_text("lower"));
  EXPECT_EQ(workbook.Worksheets("DATA").Name(), "data");
  EXPECT_THROW(app.Workbooks().Item("Other.xlsx"), std::out_of_range);
  EXPECT_THROW(workbook.Worksheets("data").Cells(502, 1), std::out_of_range);
  EXPECT_THROW(workbook.Worksheets("data").Cells(1, 14), std::out_of_range);
  app.Quit();
  EXPECT_THROW(app.Workbooks().Item("Book.xlsx"), std::out_of_range);
}

TEST(Spreadsheet, ClosingWithSaveChangesWritesNothing) {
  const TempDir dir;
  const std::filesystem::path path = dir / "データC2.xlsx";
  {
    test_support::XlsxWriter w(path);
    w.sheet("データ１").text(1, 1, "t").text(1, 2, "a").number(2, 2, 1);
    w.close();
  }
  const std::string bytes = test_support::read_bytes(path);
  const auto modified = std::filesystem::last_write_time(path);
  AnalysisState state{};
  state.SheetName = "データ１";
  ImportDataSheet(state, path);
  EXPECT_EQ(state.SeriesCount[0], 1);

  EXPECT_EQ(test_support::read_bytes(path), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(path), modified);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left beside it
}

TEST(Spreadsheet, ReadsAgainWhenTheFileChangesWhileOpen) {
  const TempDir dir;
  const std::filesystem::path path = dir / "book.xlsx";
  HandMade before;
  before.sheets = {{"Data", one_cell_sheet("before")}};
  test_support::write_bytes(path, test_support::hand_made(before));

  sheetapp::Application app;
  sheetapp::Workbook& workbook = app.Workbooks().Open(path, 0);
  // Saved in place by another program after the sheet map was read: the
  // archive seen so far no longer matches the file.
  HandMade after;
  after.sheets = {{"Other", ""}, {"Data", one_cell_sheet("after, and longer")}};
  test_support::write_bytes(path, test_support::hand_made(after));
  EXPECT_EQ(workbook.Worksheets("Data").Cells(1, 1).Value(), CellValue::of_text("after, and longer"));
  EXPECT_EQ(workbook.SheetNames(), (std::vector<std::string>{"Other", "Data"}));
}

}  // namespace
}  // namespace hakohige

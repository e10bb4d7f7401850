// What the import promises beyond the cells it reads: the sheet found as
// spreadsheet programs find it, and a workbook file that is never written.
#include "workbook/import.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "workbook/package/byte_source.h"
#include "workbook/workbook_error.h"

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

TEST(ImportGuarantees, FindsTheSheetByExactNameThenIgnoringCaseThenWidth) {
  const TempDir dir;
  HandMade book;
  book.sheets = {{"data", one_cell_sheet("lower")}, {"Data", one_cell_sheet("capital")},
                 {"データ１", one_cell_sheet("full width")}};
  test_support::write_bytes(dir / "Book.xlsx", test_support::hand_made(book));

  const struct {
    const char* asked;
    const char* read;
    const char* title;
  } cases[] = {
      {"Data", "Data", "capital"},
      {"DATA", "data", "lower"},
      {"データ1", "データ１", "full width"},
  };
  for (const auto& c : cases) {
    const DataSet data = ImportDataSheet(dir / "Book.xlsx", c.asked).data;
    EXPECT_EQ(data.sheet, c.read);
    EXPECT_EQ(data.title, CellValue::of_text(c.title));
  }
  EXPECT_EQ(sheet_substitution_note("データ1", "データ１"), "シート「データ1」はないため、「データ１」を読みました。");
}

// Whatever its format: read, never written, nothing left beside it.
TEST(ImportGuarantees, TheWorkbookIsNeverWritten) {
  const TempDir dir;
  const std::filesystem::path xlsx = dir / "データC2.xlsx";
  {
    test_support::XlsxWriter w(xlsx);
    w.sheet("データ１").text(1, 1, "t").text(1, 2, "a").number(2, 2, 1);
    w.close();
  }
  const std::filesystem::path fixtures = std::filesystem::path(HAKOHIGE_SOURCE_DIR) / "tests/workbook/fixtures/bundled";
  std::vector<std::filesystem::path> books = {xlsx};
  for (const char* file : {"bundled.ods", "bundled.xls", "sjis/data1.csv"}) {
    books.push_back(dir.path() / std::filesystem::path(file).filename());
    std::filesystem::copy_file(fixtures / file, books.back());
  }
  for (const std::filesystem::path& path : books) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = test_support::read_bytes(path);
    const auto modified = std::filesystem::last_write_time(path);
    EXPECT_GT(ImportDataSheet(path, "データ１").data.series.at(0).count(), 0);
    EXPECT_EQ(test_support::read_bytes(path), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(path), modified);
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, books.size());  // no temporary file left beside them
}

// One long shared string in every cell of B1:M501: the cells share it, and
// what one load keeps is bounded, past which the cell is named.
TEST(ImportGuarantees, CellsShareTheirStringAndTheTextKeptIsBounded) {
  std::string rows;
  for (int r = 1; r <= 501; ++r) {
    rows += "<row r='" + std::to_string(r) + "'>";
    for (char c = 'B'; c <= 'M'; ++c) rows += std::string("<c r='") + c + std::to_string(r) + "' t='s'><v>0</v></c>";
    rows += "</row>";
  }
  HandMade book;
  book.sheets = {{"データ１", rows}};
  book.shared_strings = "<si><t>" + std::string(10000, 'a') + "</t></si>";
  const std::string bytes = test_support::hand_made(book);

  MemorySource source(bytes);
  const auto [data, report] = ImportDataSheet(source, "x.xlsx", "データ１");
  ASSERT_EQ(data.series.size(), 12u);
  EXPECT_EQ(data.series[0].count(), 500);  // the text reads as 0
  EXPECT_EQ(data.series[0].name.text.size(), 10000u);
  EXPECT_TRUE(data.series[0].name.text.shares_storage_with(data.series[11].cells[499].text));
  // The notes, one a column, keep an excerpt of each cell's text, never the text.
  ASSERT_EQ(report.notes.size(), 12u);
  for (const ImportNote& note : report.notes) {
    EXPECT_EQ(note.cells.size(), 500u);
    EXPECT_EQ(note.series, std::string(kNotedTextBytes, 'a') + "…");
    for (const NotedCell& cell : note.cells) EXPECT_EQ(cell.text.size(), kNotedTextBytes + std::string("…").size());
  }

  ReadLimits limits;
  limits.max_text_bytes = 9999;
  MemorySource again(bytes);
  try {
    ImportDataSheet(again, "x.xlsx", "データ１", limits);
    ADD_FAILURE() << "no error";
  } catch (const WorkbookError& e) {
    EXPECT_EQ(japanese_message(e),
              "ワークブック「x.xlsx」のシート「データ１」のセル B1 で上限を超えたため読み込みません"
              "（文字列の合計が 9999 バイト を超えます）。データのシートだけを新しいブックに写して保存してください。");
  }
}

// Bytes that cannot be read for a reason no reader expects.
class FailingSource final : public ByteSource {
 public:
  explicit FailingSource(std::exception_ptr failure) : failure_(std::move(failure)) {}
  std::uint64_t size() const override { return 4096; }
  std::size_t read_at(std::uint64_t, std::span<char>) override { std::rethrow_exception(failure_); }

 private:
  std::exception_ptr failure_;
};

TEST(ImportGuarantees, OnlyWorkbookErrorsLeaveTheImport) {
  const struct {
    std::exception_ptr failure;
    const char* message;
  } cases[] = {
      {std::make_exception_ptr(std::runtime_error("boom")),
       "ワークブック「x.xlsx」を読み込めませんでした（読み込みの途中で予期しない問題が起きました）。"
       "表計算ソフトで保存し直してから、もう一度読み込んでください。"},
      {std::make_exception_ptr(std::bad_alloc()),
       "ワークブック「x.xlsx」を読み込むためのメモリが足りません。ほかのアプリを閉じてから、もう一度読み込んでください。"},
  };
  for (const auto& c : cases) {
    FailingSource source(c.failure);
    try {
      ImportDataSheet(source, "x.xlsx", "データ１");
      ADD_FAILURE() << "no error";
    } catch (const WorkbookError& e) {
      EXPECT_EQ(japanese_message(e), c.message);
    } catch (...) {
      ADD_FAILURE() << "not a WorkbookError";
    }
  }
}

}  // namespace
}  // namespace hakohige

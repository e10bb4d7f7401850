#include "workbook/import.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "workbook/cell_reference.h"
#include "workbook/spreadsheet.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// What one load writes, gathered first so that a failure on the way leaves
// the analysis state as it was.
struct StagedSeries {
  std::vector<CellValue> cells;  // positions 1 to N, and N + 1 (the empty cell) when N < 500
  std::vector<double> values;    // positions 1 to N
};

struct StagedSheet {
  CellValue title;
  CellValue unit;
  PerSeries<CellValue> names;
  PerSeries<std::optional<StagedSeries>> series;  // present series only
};

// Whether a number's shortest round-trip writing has at most 15 significant
// digits: then its 15-digit writing reads back as the very same number, and
// the detour through text can be left out. Zeros (-0 reads back as 0) and
// subnormals take the detour.
bool fits_fifteen_digits(double number) {
  if (!std::isnormal(number)) return false;
  if (number == std::trunc(number) && std::fabs(number) < 1e15) return true;  // a whole number of up to 15 digits
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::scientific);
  if (ec != std::errc()) return false;
  int count = 0;
  for (const char* p = digits; p != end && *p != 'e'; ++p) count += (*p >= '0' && *p <= '9');
  return count <= 15;
}

// The number a value gives: the leading number of its text form, so that a
// number cell passes through its 15-digit writing (0.1 + 0.2 gives 0.3).
double number_of(const CellValue& value, const sheetapp::Worksheet& sheet, int row, int column,
                 const std::filesystem::path& workbook) {
  if (value.kind == CellValue::Kind::Number && fits_fifteen_digits(value.number)) return value.number;
  const std::optional<double> number = leading_number(text_form(value));
  if (!number) {
    throw WorkbookError(WorkbookError::Kind::NumberTooLarge)
        .file(workbook)
        .sheet(sheet.Name())
        .cell(cell_name(row, column));
  }
  return *number;
}

StagedSheet read_sheet(const sheetapp::Worksheet& sheet, const std::filesystem::path& workbook) {
  StagedSheet staged;
  staged.title = sheet.Cells(1, 1).Value();
  staged.unit = sheet.Cells(2, 1).Value();
  for (int k = 0; k < kSeriesSlots; ++k) staged.names[k] = sheet.Cells(1, k + 2).Value();

  for (int k = 0; k < kSeriesSlots; ++k) {
    if (is_empty_text(staged.names[k])) continue;
    StagedSeries& series = staged.series[k].emplace();
    for (int n = 1; n <= kMaxValues; ++n) {
      series.cells.push_back(sheet.Cells(n + 1, k + 2).Value());
      if (is_empty_text(series.cells.back())) break;
      series.values.push_back(number_of(series.cells.back(), sheet, n + 1, k + 2, workbook));
    }
  }
  return staged;
}

// Cannot fail: everything is moved into place.
void apply(StagedSheet& staged, AnalysisState& state) noexcept {
  state.DataTitle = std::move(staged.title);
  state.DataUnit = std::move(staged.unit);
  for (std::size_t k = 0; k < kSeriesSlots; ++k) {
    state.SeriesName[k] = std::move(staged.names[k]);
    if (!staged.series[k]) continue;
    StagedSeries& series = *staged.series[k];
    for (std::size_t i = 0; i < series.cells.size(); ++i) state.CellValue[k][i + 1] = std::move(series.cells[i]);
    for (std::size_t i = 0; i < series.values.size(); ++i) state.SeriesValue[k][i + 1] = series.values[i];
    state.SeriesCount[k] = static_cast<int>(series.values.size());
  }
}

}  // namespace

void ImportDataSheet(AnalysisState& state, const std::filesystem::path& workbook) {
  const std::string sheet_name = state.SheetName;

  StagedSheet staged;
  {
    sheetapp::Application app;
    app.Workbooks().Open(workbook, /*UpdateLinks=*/0);
    app.Visible(true);
    sheetapp::Workbook& book = app.Workbooks().Item(workbook.filename().string());
    const sheetapp::Worksheet& sheet = book.Worksheets(sheet_name);
    staged = read_sheet(sheet, workbook);
    book.Close(/*SaveChanges=*/true);
    app.Quit();
  }  // the worksheet, the workbook and the application are released here
  apply(staged, state);
}

std::vector<std::string> list_sheets(const std::filesystem::path& workbook) {
  sheetapp::Application app;
  return app.Workbooks().Open(workbook, /*UpdateLinks=*/0).SheetNames();
}

}  // namespace hakohige

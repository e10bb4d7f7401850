#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "workbook/book.h"
#include "workbook/import_note.h"
#include "workbook/read_limits.h"

namespace hakohige {

class ByteSource;

// How a load reads the values of a series; off, it reads them as a
// spreadsheet's cells are laid out: down to the first blank cell, a text
// that gives no number as 0.
struct ImportOptions {
  // 欠測を除いて読む: a text that gives no number (「欠席」) and a blank cell
  // are left out instead, and the series ends at its last value within
  // row 501. Positions then no longer follow rows: ImportReport::rows says
  // where each value came from.
  bool skip_missing = false;
};

// What a load tells besides the data it put into the state.
struct ImportReport {
  std::string sheet;              // the sheet read, as the workbook names it
  bool sole_sheet = false;        // a format of one sheet (.csv), read whatever name was asked
  std::vector<ImportNote> notes;  // series by series in the order they were read, then what the reader left out
  // The row of each value of a present series, position 1 first: the
  // value's cell is (row, k + 2), named by the format as its notes name it.
  PerSeries<std::vector<int>> rows;
};

// Whether reading again with 欠測を除いて読む would read these notes' cells
// otherwise: texts read as 0, or values below a blank cell.
bool skipping_missing_changes(const std::vector<ImportNote>& notes);

// Stage ①: reads the sheet named by SheetName from the workbook at
// `workbook` into state. All or nothing: a failure throws WorkbookError
// (naming the file) and leaves state as it was. The file is only read.
ImportReport ImportDataSheet(AnalysisState& state, const std::filesystem::path& workbook,
                             const ImportOptions& options = {});

// The same from bytes at hand; `shown_as` names them in messages.
ImportReport ImportDataSheet(AnalysisState& state, ByteSource& bytes, const std::filesystem::path& shown_as,
                             const ReadLimits& limits = {}, const ImportOptions& options = {});

// The same for cells at hand, such as a pasted block: all or nothing.
ImportReport ImportSheetCells(AnalysisState& state, SheetCells& cells, const ImportOptions& options = {});

// Sheet names in workbook order, as far as they can be read (SheetList);
// the fault that cut them short names the file. Throws WorkbookError when
// not one can be.
SheetList list_sheets(const std::filesystem::path& workbook);

// The same from bytes at hand; `shown_as` names them in messages.
SheetList list_sheets(ByteSource& bytes, const std::filesystem::path& shown_as);

}  // namespace hakohige

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data_set.h"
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
  // row 501. Positions then no longer follow rows: Series::rows says where
  // each value came from.
  bool skip_missing = false;
};

// What a load tells besides the data it read.
struct ImportReport {
  bool sole_sheet = false;        // a format of one sheet (.csv), read whatever name was asked
  std::vector<ImportNote> notes;  // series by series in the order they were read, then what the reader left out
};

// What stage ① gives: the data of the sheet and what the load tells of it.
struct Imported {
  DataSet data;
  ImportReport report;
};

// Whether reading again with 欠測を除いて読む would read these notes' cells
// otherwise: texts read as 0, or values below a blank cell.
bool skipping_missing_changes(const std::vector<ImportNote>& notes);

// Stage ①: reads the sheet of that name from the workbook at `workbook`:
// the title (A1), the unit (A2) and every present series (a name in B1 to
// M1). A failure throws WorkbookError, naming the file. The file is only
// read.
Imported ImportDataSheet(const std::filesystem::path& workbook, const std::string& sheet,
                         const ImportOptions& options = {});

// The same from bytes at hand; `shown_as` names them in messages.
Imported ImportDataSheet(ByteSource& bytes, const std::filesystem::path& shown_as, const std::string& sheet,
                         const ReadLimits& limits = {}, const ImportOptions& options = {});

// The same for cells at hand, such as a pasted block.
Imported ImportSheetCells(SheetCells& cells, const ImportOptions& options = {});

// Sheet names in workbook order, as far as they can be read (SheetList);
// the fault that cut them short names the file. Throws WorkbookError when
// not one can be.
SheetList list_sheets(const std::filesystem::path& workbook);

// The same from bytes at hand; `shown_as` names them in messages.
SheetList list_sheets(ByteSource& bytes, const std::filesystem::path& shown_as);

}  // namespace hakohige

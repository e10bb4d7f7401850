#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "workbook/import_note.h"
#include "workbook/read_limits.h"

namespace hakohige {

class ByteSource;
class SheetCells;

// What a load tells besides the data it put into the state.
struct ImportReport {
  std::string sheet;              // the sheet read, as the workbook names it
  bool sole_sheet = false;        // a format of one sheet (.csv), read whatever name was asked
  std::vector<ImportNote> notes;  // in the order the cells were read, then what the reader left out
};

// Stage ①: reads the sheet named by SheetName from the workbook at
// `workbook` into state. All or nothing: a failure throws WorkbookError
// (naming the file) and leaves state as it was. The file is only read.
ImportReport ImportDataSheet(AnalysisState& state, const std::filesystem::path& workbook);

// The same from bytes at hand; `shown_as` names them in messages.
ImportReport ImportDataSheet(AnalysisState& state, ByteSource& bytes, const std::filesystem::path& shown_as,
                             const ReadLimits& limits = {});

// The same for cells at hand, such as a pasted block: all or nothing.
ImportReport ImportSheetCells(AnalysisState& state, SheetCells& cells);

// Sheet names in workbook order. Throws WorkbookError.
std::vector<std::string> list_sheets(const std::filesystem::path& workbook);

// The same from bytes at hand; `shown_as` names them in messages.
std::vector<std::string> list_sheets(ByteSource& bytes, const std::filesystem::path& shown_as);

}  // namespace hakohige

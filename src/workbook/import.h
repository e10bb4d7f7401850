#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "workbook/read_limits.h"

namespace hakohige {

class ByteSource;

// A value cell that the user should hear about: its text gave no number,
// or only a leading part of one, and it was read as `number`.
struct ImportNote {
  std::string sheet;  // as the workbook names it
  std::string cell;   // "C4"
  std::string text;   // the cell's text form
  double number = 0;  // what it was read as
};

// What a load tells besides the data it put into the state.
struct ImportReport {
  std::string sheet;              // the sheet read, as the workbook names it
  std::vector<ImportNote> notes;  // in the order the cells were read
};

// Stage ①: reads the sheet named by SheetName from the workbook at
// `workbook` into state. All or nothing: a failure throws WorkbookError
// (naming the file) and leaves state as it was. The file is only read.
ImportReport ImportDataSheet(AnalysisState& state, const std::filesystem::path& workbook);

// The same from bytes at hand; `shown_as` names them in messages.
ImportReport ImportDataSheet(AnalysisState& state, ByteSource& bytes, const std::filesystem::path& shown_as,
                             const ReadLimits& limits = {});

// Sheet names in workbook order. Throws WorkbookError.
std::vector<std::string> list_sheets(const std::filesystem::path& workbook);

// The same from bytes at hand; `shown_as` names them in messages.
std::vector<std::string> list_sheets(ByteSource& bytes, const std::filesystem::path& shown_as);

}  // namespace hakohige

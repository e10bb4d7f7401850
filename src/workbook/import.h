#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis_state.h"
#include "workbook/read_limits.h"

namespace hakohige {

class ByteSource;

// Stage ①: reads the sheet named by SheetName from the workbook at
// `workbook` into state. All or nothing: a failure throws WorkbookError
// (naming the file) and leaves state as it was. The file is only read.
void ImportDataSheet(AnalysisState& state, const std::filesystem::path& workbook);

// The same from bytes at hand; `shown_as` names them in messages.
void ImportDataSheet(AnalysisState& state, ByteSource& bytes, const std::filesystem::path& shown_as,
                     const ReadLimits& limits = {});

// Sheet names in workbook order. Throws WorkbookError.
std::vector<std::string> list_sheets(const std::filesystem::path& workbook);

}  // namespace hakohige

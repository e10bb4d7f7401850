#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis_state.h"

namespace hakohige {

// Stage ①: reads SheetName of state from the workbook at `workbook` into
// state (all-or-nothing). Throws WorkbookError.
void ImportDataSheet(AnalysisState& state, const std::filesystem::path& workbook);

// Sheet names in workbook order. Throws WorkbookError.
std::vector<std::string> list_sheets(const std::filesystem::path& workbook);

}  // namespace hakohige

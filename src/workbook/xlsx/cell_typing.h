#pragma once

#include <cstddef>
#include <optional>

#include "core/cell_value.h"
#include "workbook/read_limits.h"
#include "workbook/xlsx/shared_strings.h"
#include "workbook/xlsx/sheet_reader.h"

namespace hakohige {

// The value of a cell as a spreadsheet program reports it. Throws
// WorkbookError (BadCell, NumberTooLarge) naming the cell.
CellValue typed_value(const CellText& cell, SharedStrings& strings, bool date1904, const ReadLimits& limits);

// The shared-strings index of a cell of type s, so that the table can be
// read as far as a sheet needs before its values are asked for.
std::optional<std::size_t> shared_string_index(const CellText& cell);

}  // namespace hakohige

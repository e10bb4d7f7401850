#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbook/package/archive.h"
#include "workbook/read_limits.h"

namespace hakohige {

struct SheetEntry {
  std::string name;
  std::string part;           // empty when its relationship is missing
  bool is_worksheet = false;  // not a chart, dialog or macro sheet
};

// What the workbook part says about the whole workbook: its sheets in
// workbook order, where the shared strings are, and its date system.
struct SheetMap {
  std::string workbook_part;
  std::vector<SheetEntry> sheets;
  std::string shared_strings_part;  // empty when the workbook has none
  bool date1904 = false;

  // The sheet named `name`: an exact match first, then one ignoring case.
  const SheetEntry* find(std::string_view name) const;
  std::vector<std::string> names() const;
};

// Finds the workbook part through the package relationships (it is not
// always xl/workbook.xml) and reads it with its own relationships. Throws
// WorkbookError: NotWorkbook when the zip holds no workbook.
SheetMap read_sheet_map(Archive& archive, const ReadLimits& limits);

}  // namespace hakohige

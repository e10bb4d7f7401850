#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_value.h"
#include "workbook/package/archive.h"
#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"
#include "workbook/xlsx/shared_strings.h"
#include "workbook/xlsx/sheet_map.h"
#include "workbook/xlsx/sheet_reader.h"
#include "workbook/text_budget.h"

namespace hakohige {

// The cells of a rectangle at the top left of one worksheet, as written;
// typed on demand by XlsxBook::value().
class SheetWindow {
 public:
  SheetWindow(std::string sheet, int rows, int columns);

  const std::string& sheet() const { return sheet_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The cell at (row, column), or nullptr when the sheet has none there.
  const RawCell* at(int row, int column) const;
  void put(RawCell&& cell);

 private:
  std::string sheet_;
  int rows_;
  int columns_;
  std::vector<RawCell> cells_;
  std::vector<int> slots_;  // rows × columns, index into cells_ or -1
};

// An .xlsx workbook opened from its bytes: the zip, the sheet map and the
// shared strings, each read once. Nothing is ever written.
class XlsxBook {
 public:
  // Throws WorkbookError: EmptyFile, NotZip, LegacyWorkbook, Encrypted,
  // DamagedArchive, NotWorkbook, and faults of the workbook part.
  XlsxBook(ByteSource& source, const ReadLimits& limits = {});

  std::vector<std::string> sheet_names() const { return map_.names(); }

  // Reads rows 1..rows and columns 1..columns of sheet `name` (exact name
  // first, then ignoring case, then ignoring width), and the shared strings
  // they refer to. All the text the book keeps counts against one budget.
  // Throws WorkbookError: SheetMissing, NotWorksheet, MissingPart, ...
  SheetWindow read_window(std::string_view name, int rows, int columns);

  // The value of a cell in a window read from this book.
  CellValue value(const SheetWindow& window, int row, int column);

 private:
  ReadLimits limits_;
  TextBudget budget_;
  std::optional<Archive> archive_;
  SheetMap map_;
  std::optional<SharedStrings> strings_;
};

}  // namespace hakohige

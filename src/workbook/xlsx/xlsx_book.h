#pragma once

#include <cstddef>
#include <cstdint>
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
// typed on demand by XlsxBook::value(). Their texts share one buffer: a
// full window of separate cells would touch many times the memory.
class SheetWindow {
 public:
  SheetWindow(std::string sheet, int rows, int columns);

  const std::string& sheet() const { return sheet_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The cell at (row, column), or nothing when the sheet has none there;
  // its texts are views of the window.
  std::optional<CellText> at(int row, int column) const;
  void put(const RawCell& cell);

 private:
  void pack();

  // Where a cell's type, value and inline text lie in texts_, one after
  // the other.
  struct Stored {
    std::uint32_t at = 0;
    std::uint32_t type_size = 0;
    std::uint32_t value_size = 0;
    std::uint32_t inline_size = 0;
    std::uint8_t flags = 0;  // kPresent and the three of CellText
  };
  static constexpr std::uint8_t kPresent = 1, kHasValue = 2, kHasInline = 4, kRepeated = 8;

  std::string sheet_;
  int rows_;
  int columns_;
  std::vector<Stored> cells_;  // rows × columns
  std::string texts_;
  std::size_t live_ = 0;  // of texts_, what the cells hold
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

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_value.h"
#include "workbook/cell_reference.h"
#include "workbook/import_note.h"
#include "workbook/workbook_error.h"

namespace hakohige {

// The cells of a rectangle at the top left of one sheet, read from a
// workbook of any format and typed on demand. Reading is over when this
// exists: asking for values never touches the file again.
class SheetCells {
 public:
  virtual ~SheetCells() = default;

  // The sheet's name as the workbook spells it.
  virtual const std::string& sheet() const = 0;

  // The value at (row, column), counted from 1; empty outside the
  // rectangle. Throws WorkbookError naming the cell.
  virtual CellValue value(int row, int column) = 0;

  // How the user finds the cell at (row, column) in what they gave: its A1
  // name, unless the format lays its cells out otherwise.
  virtual std::string place(int row, int column) const { return cell_name(row, column); }

  // Whether the format holds this one sheet only, read whatever name was
  // asked (a text file).
  virtual bool sole_sheet() const { return false; }

  // What the reader itself left out, in the order found.
  virtual std::vector<ImportNote> notes() const { return {}; }
};

// The sheet names of a workbook in workbook order, as far as they can be
// read: a damaged part that names them all (an .ods keeps its sheets one
// after the other in content.xml) gives the names before the damage, as a
// load of one of those sheets reads it, and the fault.
struct SheetList {
  std::vector<std::string> names;
  std::optional<WorkbookError> cut;  // what ended the list; names then hold those read before it
};

// A workbook opened from its bytes. Formats differ only here: in how they
// find a sheet and yield its cells.
class Book {
 public:
  virtual ~Book() = default;

  // Sheet names in workbook order.
  virtual std::vector<std::string> sheet_names() const = 0;
  // The same, as far as a damaged workbook lets them be read. Throws
  // WorkbookError when not one name can be.
  virtual SheetList sheet_list() const { return {sheet_names(), std::nullopt}; }

  // Reads rows 1..rows and columns 1..columns of the sheet `name`, found by
  // its exact name first and then ignoring case; a format that holds one
  // sheet only reads that one whatever the name. Throws WorkbookError:
  // SheetMissing, NotWorksheet and the faults of the format.
  virtual std::unique_ptr<SheetCells> read_window(std::string_view name, int rows, int columns) = 0;
};

}  // namespace hakohige

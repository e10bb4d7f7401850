#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "workbook/package/archive.h"
#include "workbook/cell_reference.h"
#include "workbook/read_limits.h"
#include "workbook/text_budget.h"

namespace hakohige {

// One <c> of a sheet as written, before its type is applied.
// A cell as written, viewed where it is kept.
struct CellText {
  CellPosition position;
  std::string_view type;         // the t attribute; empty when absent
  std::string_view value;        // the text of <v>
  std::string_view inline_text;  // the text of <is>, runs joined, phonetic runs left out
  bool has_value = false;        // there was a <v>, even an empty one
  bool has_inline = false;       // there was an <is>
  bool repeated = false;         // a second <v> or <is>: which one counts is unknown
};

struct RawCell {
  CellPosition position;
  std::string type;
  std::string value;
  std::string inline_text;
  bool has_value = false;
  bool has_inline = false;
  bool repeated = false;
  CellText text() const { return {position, type, value, inline_text, has_value, has_inline, repeated}; }
};

// Pull-style reader of the cells of one worksheet part within a window of
// rows 1..max_row and columns 1..max_column: next() gives a cell, or
// nullptr at the end of the sheet. Rows of the window are taken wherever
// they stand. While the rows come in ascending order, the reader ends with
// the chunk at hand once a row below the window follows one of the window:
// what lies further down is neither parsed nor inflated, and nothing of it
// can matter to the window unless rows go back, which the rest of the chunk
// would show. Any other sheet is read to the end of sheetData, rows outside
// the window skipped without reading their cells. Cells and rows without an
// r attribute take the next position; <dimension> is not consulted (writers
// get it wrong). The text of the cells kept is counted against `budget`.
class SheetReader {
 public:
  SheetReader(PartStream& stream, int max_row, int max_column, const ReadLimits& limits, TextBudget& budget);
  ~SheetReader();
  SheetReader(const SheetReader&) = delete;
  SheetReader& operator=(const SheetReader&) = delete;

  // The next cell, the caller's to move from until the next call. Throws
  // WorkbookError naming the part.
  RawCell* next();

 private:
  class Handler;
  std::unique_ptr<Handler> handler_;
};

}  // namespace hakohige

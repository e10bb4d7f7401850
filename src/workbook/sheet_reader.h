#pragma once

#include <memory>
#include <string>

#include "workbook/archive.h"
#include "workbook/cell_reference.h"
#include "workbook/read_limits.h"

namespace hakohige {

// One <c> of a sheet as written, before its type is applied.
struct RawCell {
  CellPosition position;
  std::string type;         // the t attribute; empty when absent
  std::string value;        // the text of <v>
  std::string inline_text;  // the text of <is>, runs joined, phonetic runs left out
  bool has_value = false;   // there was a <v>, even an empty one
  bool has_inline = false;  // there was an <is>
};

// Pull-style reader of the cells of one worksheet part within a window of
// rows 1..max_row and columns 1..max_column: next() gives a cell, or
// nullptr at the end of the sheet. It stops at the first row below the
// window, so what lies below is never parsed, nor inflated beyond the
// chunk at hand. Cells and rows without an r attribute take the next
// position; <dimension> is not consulted (writers get it wrong).
class SheetReader {
 public:
  SheetReader(PartStream& stream, int max_row, int max_column, const ReadLimits& limits);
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

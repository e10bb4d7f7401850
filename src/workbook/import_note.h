#pragma once

#include <string>

#include "core/cell_value.h"

namespace hakohige {

// Something about the data that the user should hear, returned with the
// load instead of shown by a reader.
struct ImportNote {
  enum class Kind {
    ReadAsNumber,    // a value cell whose text gave no number, or only a leading part of one
    ColumnsLeftOut,  // `count` columns from `cell` on had data but are not read
    RowsLeftOut,     // `count` rows from `cell` on had data but are not read
  };

  Kind kind = Kind::ReadAsNumber;
  std::string sheet;  // as the workbook names it
  std::string cell;   // "C4": the cell, or the first cell left out
  SharedText text;    // ReadAsNumber: the cell's text form
  double number = 0;  // ReadAsNumber: what it was read as
  int count = 0;      // ColumnsLeftOut, RowsLeftOut
};

}  // namespace hakohige

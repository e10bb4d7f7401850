#pragma once

#include "workbook/package/byte_source.h"
#include "workbook/workbook_error.h"

namespace hakohige {

// Opens the workbook in `source` with `open` and runs `read` on it, keeping
// the result only if the bytes did not change while they were read, by size
// and modification time. A change (also one that made the read fail) costs
// one fresh start from the bytes as they are then; a second change is an
// error (FileChanged), never a data set read half before and half after.
// The result must hold all it needs: the book is gone afterwards.
template <typename Open, typename Read>
auto read_consistently(ByteSource& source, Open open, Read read) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      auto book = open();
      auto result = read(*book);
      if (!source.changed()) return result;
    } catch (const WorkbookError&) {
      if (!source.changed()) throw;
    }
    source.snapshot();
  }
  throw WorkbookError(WorkbookError::Kind::FileChanged);
}

}  // namespace hakohige

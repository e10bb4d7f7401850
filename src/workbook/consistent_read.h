#pragma once

#include <memory>

#include "workbook/byte_source.h"
#include "workbook/read_limits.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx_book.h"

namespace hakohige {

// Runs `read` on the workbook in `source` and keeps its result only if the
// bytes did not change while they were read, by size and modification time.
// A change (also one that made the read fail) costs one fresh start from
// the bytes as they are then; a second change is an error (FileChanged),
// never a data set read half before and half after. `book` is the book
// opened so far; it is opened anew when needed.
template <typename Read>
auto read_consistently(ByteSource& source, std::shared_ptr<XlsxBook>& book, const ReadLimits& limits, Read read) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (!book) book = std::make_shared<XlsxBook>(source, limits);
      auto result = read(*book);
      if (!source.changed()) return result;
    } catch (const WorkbookError&) {
      if (!source.changed()) throw;
    }
    source.snapshot();
    book.reset();
  }
  throw WorkbookError(WorkbookError::Kind::FileChanged);
}

}  // namespace hakohige

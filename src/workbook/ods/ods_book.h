#pragma once

#include <memory>

#include "workbook/book.h"
#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"

namespace hakohige {

// An OpenDocument spreadsheet (.ods): content.xml streamed through the
// zip and XML readers the .xlsx uses, under the same limits. Repeated rows
// and cells are counted, never spelled out; the cached value of a formula
// is its value. Throws WorkbookError: Encrypted, MissingPart, DamagedPart
// and the faults of the zip.
std::unique_ptr<Book> open_ods_book(ByteSource& source, const ReadLimits& limits);

}  // namespace hakohige

#pragma once

#include <memory>

#include "workbook/book.h"
#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"

namespace hakohige {

// A workbook of the binary format of 1997 to 2007 (.xls, BIFF8): the
// Workbook stream of a compound file, read record by record. Only the
// records of the cells in the window are kept, and only the shared strings
// they use; the cached value of a formula is its value. Throws
// WorkbookError: Encrypted (FILEPASS), LegacyWorkbook (BIFF5 and before),
// UnknownFormat (a compound file of something else), DamagedArchive,
// DamagedPart.
std::unique_ptr<Book> open_xls_book(ByteSource& source, const ReadLimits& limits);

}  // namespace hakohige

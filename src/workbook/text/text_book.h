#pragma once

#include <filesystem>
#include <memory>

#include "workbook/book.h"
#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"

namespace hakohige {

// A delimited text file (.csv, .tsv, .txt) as a workbook of one sheet named
// after the file, its fields at the cells a worksheet has them at (A1 the
// title, B1 to M1 the names, values below), so a sheet saved as a text file
// reads as the sheet did. UTF-8 with or without BOM, UTF-16 with BOM, or
// else Shift_JIS; comma, tab or semicolon, whichever the first lines use.
// Only the rows asked for are read, not the rest of the file. Throws
// WorkbookError: UnknownFormat (the bytes are no text), TextEncoding.
std::unique_ptr<Book> open_text_book(ByteSource& source, const std::filesystem::path& name, const ReadLimits& limits);

}  // namespace hakohige

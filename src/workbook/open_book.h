#pragma once

#include <filesystem>
#include <memory>

#include "workbook/book.h"
#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"

namespace hakohige {

// The workbook in `source`, whatever its format, told by its content first:
// a zip is an .xlsx or an .ods (by its mimetype entry or its content
// types), a compound file an .xls (by its Workbook stream) or a
// password-protected package, anything else a text file (.csv, .tsv, .txt);
// `name`, the file's name, decides only where the content cannot tell, and
// gives a text file its sheet name. Throws WorkbookError.
std::unique_ptr<Book> open_book(ByteSource& source, const std::filesystem::path& name, const ReadLimits& limits);

}  // namespace hakohige

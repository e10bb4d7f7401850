#pragma once

#include "workbook/package/byte_source.h"

namespace hakohige {

// Tells from its first bytes what a file that should be an .xlsx really
// is. Throws WorkbookError for a file that cannot be one: empty
// (EmptyFile), an OLE compound file (Encrypted when it holds an encrypted
// package, as a password-protected workbook does, else LegacyWorkbook).
// Returns whether the bytes begin like a zip archive.
bool check_signature(ByteSource& source);

// Whether the bytes begin with the signature of an OLE compound file.
bool is_compound_file(ByteSource& source);

}  // namespace hakohige

#pragma once

// A load from bytes at hand, as the reader tests make them.

#include <filesystem>
#include <string>

#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige::test_support {

// Stage ① on `bytes` named `name`, of the sheet `sheet`: the data it read
// and what it told.
inline Imported load_bytes(const std::string& bytes, const std::filesystem::path& name, const std::string& sheet,
                           const ReadLimits& limits = {}) {
  MemorySource source(bytes);
  return ImportDataSheet(source, name, sheet, limits);
}

// The message of the load of `source` named `name`, or "no error".
inline std::string load_message(ByteSource& source, const std::filesystem::path& name, const std::string& sheet,
                                const ReadLimits& limits = {}) {
  try {
    ImportDataSheet(source, name, sheet, limits);
  } catch (const WorkbookError& e) {
    return japanese_message(e);
  }
  return "no error";
}

inline std::string load_message(const std::string& bytes, const std::filesystem::path& name, const std::string& sheet,
                                const ReadLimits& limits = {}) {
  MemorySource source(bytes);
  return load_message(source, name, sheet, limits);
}

}  // namespace hakohige::test_support

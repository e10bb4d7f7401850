#pragma once

// A load from bytes at hand, as the reader tests make them.

#include <filesystem>
#include <memory>
#include <string>

#include "core/analysis_state.h"
#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige::test_support {

// The state a load filled in and what it told. (The state on the heap: the
// record is large.)
struct Loaded {
  std::unique_ptr<AnalysisState> state = std::make_unique<AnalysisState>();
  ImportReport report;
};

// Stage ① on `bytes` named `name`, of the sheet `sheet`.
inline Loaded load_bytes(const std::string& bytes, const std::filesystem::path& name, const std::string& sheet,
                         const ReadLimits& limits = {}) {
  Loaded loaded;
  loaded.state->SheetName = sheet;
  MemorySource source(bytes);
  loaded.report = ImportDataSheet(*loaded.state, source, name, limits);
  return loaded;
}

// The message of the load of `source` named `name`, or "no error".
inline std::string load_message(ByteSource& source, const std::filesystem::path& name, const std::string& sheet,
                                const ReadLimits& limits = {}) {
  auto state = std::make_unique<AnalysisState>();
  state->SheetName = sheet;
  try {
    ImportDataSheet(*state, source, name, limits);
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

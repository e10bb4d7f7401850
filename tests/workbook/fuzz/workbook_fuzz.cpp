// libFuzzer target: arbitrary bytes as a workbook, through the whole import
// of each of its first sheets, as a load from the window would read them.
// Any outcome but a WorkbookError (or a load) is a finding, and so is
// memory that grows across the sheets of one input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_limits.h"
#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx/xlsx_book.h"

namespace {

std::vector<std::string> sheet_names(hakohige::ByteSource& source, const hakohige::ReadLimits& limits) {
  try {
    return hakohige::XlsxBook(source, limits).sheet_names();
  } catch (const hakohige::WorkbookError& e) {
    (void)hakohige::japanese_message(e);
    return {};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const hakohige::ReadLimits limits = hakohige::fuzz::fuzz_limits();
  hakohige::MemorySource source({reinterpret_cast<const char*>(data), size});
  std::vector<std::string> sheets = sheet_names(source, limits);
  if (sheets.empty()) sheets.push_back("データ１");  // the import's own way through a bad file
  // A few sheets show every path; a thousand alike only slow the run.
  constexpr std::size_t kSheets = 4;
  for (std::size_t i = 0; i < sheets.size() && i < kSheets; ++i) {
    try {
      (void)hakohige::ImportDataSheet(source, "fuzz.xlsx", sheets[i], limits);
    } catch (const hakohige::WorkbookError& e) {
      (void)hakohige::japanese_message(e);
    }
  }
  return 0;
}

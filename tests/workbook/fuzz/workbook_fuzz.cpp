// libFuzzer target: arbitrary bytes as an .xlsx archive, then every sheet's
// cell window, cell by cell. Any outcome but a WorkbookError is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "workbook/byte_source.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx_book.h"

namespace {

// Smaller than the defaults so that each input stays quick; the paths
// beyond the limits are the same.
hakohige::ReadLimits fuzz_limits() {
  hakohige::ReadLimits limits;
  limits.max_part_bytes = 64ull << 20;
  limits.max_total_bytes = 256ull << 20;
  return limits;
}

void read_every_cell(hakohige::XlsxBook& book, const std::string& sheet) {
  hakohige::SheetWindow window = book.read_window(sheet, 501, 13);
  for (int row = 1; row <= window.rows(); ++row) {
    for (int column = 1; column <= window.columns(); ++column) {
      try {
        (void)book.value(window, row, column);
      } catch (const hakohige::WorkbookError& e) {
        (void)hakohige::japanese_message(e);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const hakohige::ReadLimits limits = fuzz_limits();
  hakohige::MemorySource source({reinterpret_cast<const char*>(data), size});
  try {
    hakohige::XlsxBook book(source, limits);
    // A few sheets show every path; a thousand alike only slow the run.
    const std::vector<std::string> sheets = book.sheet_names();
    for (std::size_t i = 0; i < sheets.size() && i < 8; ++i) {
      const std::string& sheet = sheets[i];
      try {
        read_every_cell(book, sheet);
      } catch (const hakohige::WorkbookError& e) {
        (void)hakohige::japanese_message(e);
      }
    }
  } catch (const hakohige::WorkbookError& e) {
    (void)hakohige::japanese_message(e);
  }
  return 0;
}

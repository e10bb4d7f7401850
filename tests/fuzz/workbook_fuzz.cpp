// libFuzzer target: arbitrary bytes as an .xlsx archive, then every sheet's
// cell window, cell by cell. Any outcome but a WorkbookError is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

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
    for (const std::string& sheet : book.sheet_names()) {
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

// libFuzzer target for one reader, chosen at build time: arbitrary bytes
// opened as a text file (HAKOHIGE_FUZZ_CSV), an .ods (HAKOHIGE_FUZZ_ODS) or
// an .xls (HAKOHIGE_FUZZ_XLS), straight through that reader's own entry so
// that no mutation is turned away by the format dispatch; then the window
// of each of its first sheets, every cell typed. Any outcome but a
// WorkbookError (or the cells) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_limits.h"
#include "workbook/book.h"
#include "workbook/package/byte_source.h"
#include "workbook/ods/ods_book.h"
#include "workbook/text/text_book.h"
#include "workbook/workbook_error.h"
#include "workbook/xls/xls_book.h"

namespace {

std::unique_ptr<hakohige::Book> open(hakohige::ByteSource& source, const hakohige::ReadLimits& limits) {
#if defined(HAKOHIGE_FUZZ_CSV)
  return hakohige::open_text_book(source, "fuzz.csv", limits);
#elif defined(HAKOHIGE_FUZZ_ODS)
  return hakohige::open_ods_book(source, limits);
#elif defined(HAKOHIGE_FUZZ_XLS)
  return hakohige::open_xls_book(source, limits);
#else
#error "which reader: HAKOHIGE_FUZZ_CSV, HAKOHIGE_FUZZ_ODS or HAKOHIGE_FUZZ_XLS"
#endif
}

// The cells a load reads: A1 to M501.
constexpr int kRows = 501;
constexpr int kColumns = 13;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const hakohige::ReadLimits limits = hakohige::fuzz::fuzz_limits();
  hakohige::MemorySource source({reinterpret_cast<const char*>(data), size});
  try {
    const std::unique_ptr<hakohige::Book> book = open(source, limits);
    std::vector<std::string> sheets = book->sheet_list().names;
    constexpr std::size_t kSheets = 4;
    if (sheets.size() > kSheets) sheets.resize(kSheets);
    if (sheets.empty()) sheets.push_back("データ１");
    for (const std::string& sheet : sheets) {
      try {
        const std::unique_ptr<hakohige::SheetCells> cells = book->read_window(sheet, kRows, kColumns);
        for (int row = 1; row <= kRows; ++row) {
          for (int column = 1; column <= kColumns; ++column) {
            try {
              (void)cells->value(row, column);
            } catch (const hakohige::WorkbookError& e) {
              (void)hakohige::japanese_message(e);
            }
          }
        }
        for (const hakohige::ImportNote& note : cells->notes()) (void)hakohige::note_message(note);
      } catch (const hakohige::WorkbookError& e) {
        (void)hakohige::japanese_message(e);
      }
    }
  } catch (const hakohige::WorkbookError& e) {
    (void)hakohige::japanese_message(e);
  }
  return 0;
}

// libFuzzer target: arbitrary bytes as a paste, once as the clipboard's
// HTML (its text the same bytes) and once as its text alone, through the
// whole import. Any outcome but a WorkbookError (or a load) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "workbook/import.h"
#include "workbook/paste/pasted_block.h"
#include "workbook/workbook_error.h"

namespace {

void paste(const hakohige::PastedText& pasted) {
  try {
    const std::unique_ptr<hakohige::SheetCells> cells = hakohige::pasted_sheet(pasted);
    const hakohige::Imported imported = hakohige::ImportSheetCells(*cells);
    for (const std::string& line : hakohige::note_lines(imported.report.notes)) (void)line;
  } catch (const hakohige::WorkbookError& e) {
    (void)hakohige::japanese_message(e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  paste({bytes, bytes});
  paste({std::string(), bytes});
  return 0;
}

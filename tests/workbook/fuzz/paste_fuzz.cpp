// libFuzzer target: arbitrary bytes as a paste, once as the clipboard's
// HTML (its text the same bytes) and once as its text alone, through the
// whole import. Any outcome but a WorkbookError (or a load) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/analysis_state.h"
#include "workbook/import.h"
#include "workbook/paste/pasted_block.h"
#include "workbook/workbook_error.h"

namespace {

void paste(const hakohige::PastedText& pasted, hakohige::AnalysisState& state) {
  try {
    const std::unique_ptr<hakohige::SheetCells> cells = hakohige::pasted_sheet(pasted);
    const hakohige::ImportReport report = hakohige::ImportSheetCells(state, *cells);
    for (const std::string& line : hakohige::note_lines(report.notes)) (void)line;
  } catch (const hakohige::WorkbookError& e) {
    (void)hakohige::japanese_message(e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto state = std::make_unique<hakohige::AnalysisState>();
  paste({bytes, bytes}, *state);
  paste({std::string(), bytes}, *state);
  return 0;
}

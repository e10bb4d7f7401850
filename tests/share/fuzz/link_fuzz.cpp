// libFuzzer target: arbitrary bytes as a shared link, once as they come
// (the fragment's base64 and deflate) and once packed as a link's text
// form, through the whole import as the page and the window open a link.
// Any outcome but a WorkbookError (or a load) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "share/share_link.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace {

void open(const std::string& link) {
  try {
    hakohige::SharedSheet shared = hakohige::read_share_link(link);
    const hakohige::Imported imported = hakohige::ImportSheetCells(*shared.cells, {shared.skip_missing});
    for (const std::string& line : hakohige::note_lines(imported.report.notes)) (void)line;
    // What opened shares again, and opens the same.
    (void)hakohige::read_share_link(hakohige::share_fragment(imported.data, shared.skip_missing));
  } catch (const hakohige::WorkbookError& e) {
    (void)hakohige::japanese_message(e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  open("#" + bytes);
  open("#" + hakohige::share_fragment_of_text(bytes));
  return 0;
}

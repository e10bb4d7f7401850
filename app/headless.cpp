#include "app/headless.h"

#include <iostream>

#include "app/summary_output.h"
#include "app/workbook_location.h"
#include "share/share_link.h"
#include "stats/quartiles.h"
#include "stats/value_axis.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

int report(const WorkbookError& error) {
  std::cerr << "hakohige: " << japanese_message(error) << '\n';
  return kExitWorkbookError;
}

}  // namespace

Imported import_asked(const Options& options, const std::filesystem::path& workbook, bool* skipped_missing) {
  bool skip = options.skip_missing;
  Imported imported;
  if (options.link.empty()) {
    imported = ImportDataSheet(workbook, options.sheet, {skip});
  } else {
    SharedSheet shared = read_share_link(options.link);
    skip = skip || shared.skip_missing;
    imported = ImportSheetCells(*shared.cells, {skip});
  }
  if (skipped_missing != nullptr) *skipped_missing = skip;
  return imported;
}

int run_share_link(const Options& options) {
  const WorkbookLocation workbook = locate_workbook(options.workbook);
  Imported loaded;
  bool skipped = false;
  try {
    loaded = import_asked(options, workbook.path, &skipped);
  } catch (const WorkbookError& error) {
    return report(error);
  }
  std::cout << share_link(options.page_url, loaded.data, skipped) << '\n';
  std::cout.flush();
  return std::cout.good() ? kExitOk : kExitWorkbookError;
}

int run_summary(const Options& options) {
  const WorkbookLocation workbook = locate_workbook(options.workbook);
  Imported loaded;
  try {
    loaded = import_asked(options, workbook.path);
  } catch (const WorkbookError& error) {
    return report(error);
  }
  // The notes go where the messages go, in the words the window uses.
  const DataSet& data = loaded.data;
  if (data.sheet != options.sheet && !loaded.report.sole_sheet) {
    std::cerr << "hakohige: " << sheet_substitution_note(options.sheet, data.sheet) << '\n';
  }
  for (const std::string& line : note_lines(loaded.report.notes)) std::cerr << line << '\n';
  const Summaries summaries = summarize_present_series(data);
  if (options.json) {
    const std::string source = options.link.empty() ? workbook.path.string() : options.link;
    std::cout << summary_json(data, summaries, ScaleValueAxis(summaries), source, loaded.report);
  } else {
    std::cout << summary_tsv(data, summaries, {options.digits});
  }
  std::cout.flush();
  return std::cout.good() ? kExitOk : kExitWorkbookError;
}

int run_sheets(const Options& options) {
  const WorkbookLocation workbook = locate_workbook(options.workbook);
  try {
    const SheetList list = list_sheets(workbook.path);
    for (const std::string& name : list.names) std::cout << name << '\n';
    // The sheets before a damage are listed, as a load of one reads it; the
    // damage is told all the same.
    if (list.cut) std::cerr << "hakohige: " << japanese_message(*list.cut) << '\n';
  } catch (const WorkbookError& error) {
    return report(error);
  }
  return kExitOk;
}

}  // namespace hakohige

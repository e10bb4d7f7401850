#include "app/headless.h"

#include <iostream>

#include "app/summary_output.h"
#include "app/workbook_location.h"
#include "form/form.h"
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

int run_summary(const Options& options) {
  const WorkbookLocation workbook = locate_workbook(options.workbook);
  Form1 form;
  form.Form_Load();
  form.state.SheetName = options.sheet;
  form.import_options.skip_missing = options.skip_missing;
  try {
    form.Command2_Click(workbook.path);
  } catch (const WorkbookError& error) {
    return report(error);
  }
  // The notes go where the messages go, in the words the window uses.
  if (form.LoadReport.sheet != options.sheet && !form.LoadReport.sole_sheet) {
    std::cerr << "hakohige: " << sheet_substitution_note(options.sheet, form.LoadReport.sheet) << '\n';
  }
  for (const std::string& line : note_lines(form.LoadReport.notes)) std::cerr << line << '\n';
  summarize_present_series(form.state);
  if (options.json) {
    const AxisChoice axis = ScaleValueAxis(form.state);
    std::cout << summary_json(form.state, axis, workbook.path.string(), form.LoadReport);
  } else {
    std::cout << summary_tsv(form.state, {options.digits});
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

#include "form/form.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "figures/summary_table.h"
#include "stats/value_axis.h"
#include "workbook/import.h"

namespace hakohige {

namespace {

// Command3 disabled, Picture2 hidden, Command4 disabled, Picture3 hidden.
void disable_later_stages(Form1& form) {
  form.Command3Enabled = false;
  form.Picture2.surface.Visible = false;
  form.Command4Enabled = false;
  form.Picture3.surface.Visible = false;
}

// What the window shows once a load has succeeded.
void show_loaded(Form1& form) {
  form.Label1.BackColor = kLabelWhite;
  form.Label1.Caption = text_form(form.state.DataTitle);
  form.Command3Enabled = true;
}

// What the window shows once other data than it showed has been read: a
// table and a plot of that data would not be of this one.
void show_new_data(Form1& form) {
  disable_later_stages(form);
  show_loaded(form);
}

}  // namespace

void Form1::Form_Load() {
  Label1.BackColor = kFormGreen;
  disable_later_stages(*this);
  state.SheetName = kSheetNames[0];
  for (int i = 1; i < kStepSlots; ++i) state.StepTable[static_cast<std::size_t>(i)] = kStepTable[static_cast<std::size_t>(i)];

  create_figure_elements(Picture2, Picture3);
}

void Form1::Option1_Click(int index) {
  Option1Value = index;
  state.SheetName = kSheetNames[static_cast<std::size_t>(index)];
  Label1.BackColor = kFormGreen;
  Label1.Caption.clear();
  disable_later_stages(*this);
}

void Form1::Combo1_Click(const std::string& sheet) {
  const auto named = std::find(kSheetNames.begin(), kSheetNames.end(), sheet);
  Option1_Click(named != kSheetNames.end() ? static_cast<int>(named - kSheetNames.begin()) : 0);
  if (named == kSheetNames.end()) Option1Value = -1;
  state.SheetName = sheet;
}

void Form1::Command2_Click(const std::filesystem::path& workbook) {
  LoadReport = ImportDataSheet(state, workbook, import_options);  // all or nothing
  pasted_.reset();
  show_loaded(*this);
}

void Form1::Command2_Click(ByteSource& bytes, const std::filesystem::path& shown_as) {
  LoadReport = ImportDataSheet(state, bytes, shown_as, ReadLimits{}, import_options);
  pasted_.reset();
  show_loaded(*this);
}

void Form1::Command2_Loaded(AnalysisState&& loaded, ImportReport report) {
  state = std::move(loaded);
  LoadReport = std::move(report);
  pasted_.reset();
  show_loaded(*this);
}

void Form1::Paste_Click(const PastedText& pasted) {
  std::shared_ptr<SheetCells> cells = pasted_sheet(pasted);
  LoadReport = ImportSheetCells(state, *cells, import_options);  // all or nothing
  pasted_ = std::move(cells);
  show_new_data(*this);
}

void Form1::Reread_Paste() {
  if (!pasted_) return;
  LoadReport = ImportSheetCells(state, *pasted_, import_options);
  show_new_data(*this);
}

void Form1::Reread_Click(ByteSource& bytes, const std::filesystem::path& shown_as) {
  LoadReport = ImportDataSheet(state, bytes, shown_as, ReadLimits{}, import_options);
  pasted_.reset();
  show_new_data(*this);
}

void Form1::Reread_Loaded(AnalysisState&& loaded, ImportReport report) {
  state = std::move(loaded);
  LoadReport = std::move(report);
  pasted_.reset();
  show_new_data(*this);
}

void Form1::Command3_Click() {
  DrawSummaryTable(state, Picture2);
  Command4Enabled = true;
}

void Form1::Command4_Click() {
  const AxisChoice axis = ScaleValueAxis(state);
  DrawBoxPlot(state, Picture3, axis, extras);
}

WindowState Form1::window_state() const {
  if (!Command3Enabled) return WindowState::Fresh;
  if (!Command4Enabled) return WindowState::Loaded;
  if (!Picture3.surface.Visible) return WindowState::Summarised;
  return WindowState::Plotted;
}

FigureCaption figure_caption(const Form1& form) {
  const std::string& sheet = form.LoadReport.sheet.empty() ? form.state.SheetName : form.LoadReport.sheet;
  return {text_form(form.state.DataTitle), sheet};
}

}  // namespace hakohige

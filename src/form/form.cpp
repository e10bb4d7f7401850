#include "form/form.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "figures/summary_table.h"
#include "stats/quartiles.h"
#include "stats/round_axis.h"
#include "stats/statistics.h"
#include "stats/value_axis.h"
#include "share/share_link.h"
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
  form.Label1.Caption = form.data ? text_form(form.data->title) : std::string();
  form.Command3Enabled = true;
}

// What the window shows once other data than it showed has been read: a
// table and a plot of that data would not be of this one.
void show_new_data(Form1& form) {
  disable_later_stages(form);
  show_loaded(form);
}

// A shared link copied from a chat or a mail: one line, blanks around it,
// beginning as an address does; no block of cells reads so.
std::optional<std::string_view> pasted_link(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  const bool address = text.starts_with("https://") || text.starts_with("http://") || text.starts_with("file://");
  if (!address || text.find_first_of("\t\n") != std::string_view::npos || !carries_share_data(text)) return std::nullopt;
  return text;
}

}  // namespace

void Form1::Form_Load() {
  Label1.BackColor = kFormGreen;
  disable_later_stages(*this);
  SheetName = kSheetNames[0];
  create_figure_elements(Picture2, Picture3);
}

void Form1::Option1_Click(int index) {
  Option1Value = index;
  SheetName = kSheetNames[static_cast<std::size_t>(index)];
  Label1.BackColor = kFormGreen;
  Label1.Caption.clear();
  disable_later_stages(*this);
}

void Form1::choose_sheet(const std::string& sheet) {
  const auto named = std::find(kSheetNames.begin(), kSheetNames.end(), sheet);
  Option1_Click(named != kSheetNames.end() ? static_cast<int>(named - kSheetNames.begin()) : 0);
  if (named == kSheetNames.end()) Option1Value = -1;
  SheetName = sheet;
}

void Form1::take(Imported&& loaded) {
  data = std::make_shared<const DataSet>(transforms.empty() ? std::move(loaded.data)
                                                            : transformed_data(loaded.data, transforms));
  load_report = std::move(loaded.report);
  data_skips_missing_ = import_options.skip_missing;
}

void Form1::Command2_Click(const std::filesystem::path& workbook) {
  take(ImportDataSheet(workbook, SheetName, import_options));  // a failure changes nothing
  pasted_.reset();
  show_loaded(*this);
}

void Form1::Command2_Click(ByteSource& bytes, const std::filesystem::path& shown_as) {
  take(ImportDataSheet(bytes, shown_as, SheetName, ReadLimits{}, import_options));
  pasted_.reset();
  show_loaded(*this);
}

void Form1::Command2_Loaded(Imported&& loaded) {
  take(std::move(loaded));
  pasted_.reset();
  show_loaded(*this);
}

void Form1::paste(const PastedText& pasted) {
  if (const std::optional<std::string_view> link = pasted_link(pasted.plain)) return open_link(*link);
  std::shared_ptr<SheetCells> cells = pasted_sheet(pasted);
  take(ImportSheetCells(*cells, import_options));  // a failure changes nothing
  pasted_ = std::move(cells);
  show_new_data(*this);
}

void Form1::open_link(std::string_view link) {
  SharedSheet shared = read_share_link(link);
  ImportOptions options = import_options;
  options.skip_missing = shared.skip_missing;
  std::shared_ptr<SheetCells> cells = std::move(shared.cells);
  Imported imported = ImportSheetCells(*cells, options);  // a failure changes nothing
  import_options = options;
  take(std::move(imported));
  pasted_ = std::move(cells);
  show_new_data(*this);
}

std::string Form1::share_link(std::string_view page_url) const {
  if (!data) return {};
  return hakohige::share_link(page_url, *data, data_skips_missing_);
}

void Form1::reread_paste() {
  if (!pasted_) return;
  take(ImportSheetCells(*pasted_, import_options));
  show_new_data(*this);
}

void Form1::reread(ByteSource& bytes, const std::filesystem::path& shown_as) {
  take(ImportDataSheet(bytes, shown_as, SheetName, ReadLimits{}, import_options));
  pasted_.reset();
  show_new_data(*this);
}

void Form1::reread_loaded(Imported&& loaded) {
  take(std::move(loaded));
  pasted_.reset();
  show_new_data(*this);
}

void Form1::Command3_Click() {
  if (!data) return;
  summaries = std::make_shared<const Summaries>(summarize_present_series(*data));
  summarised_ = data;
  DrawSummaryTable(*data, *summaries, Picture2);
  table_drawn = {data, summaries};
  Command4Enabled = true;
}

void Form1::Command4_Click() {
  if (!data || !summaries) return;
  // The summaries of the series on show: all of them, unless ① read other
  // data since ②.
  Summaries kept;
  if (summarised_ != data) {
    for (const SeriesSummary& summary : *summaries) {
      if (data->column(summary.column) != nullptr) kept.push_back(summary);
    }
  }
  const Summaries& shown = summarised_ == data ? *summaries : kept;
  axis = extras.round_axis ? axis_choice(round_axis_of(shown)) : ScaleValueAxis(shown);
  DrawBoxPlot(*data, shown, axis, series_marks(shown, extras.outliers, extras.mean), Picture3);
  plot_drawn = {data, summarised_ == data ? summaries : std::make_shared<const Summaries>(std::move(kept))};
}

WindowState Form1::window_state() const {
  if (!Command3Enabled) return WindowState::Fresh;
  if (!Command4Enabled) return WindowState::Loaded;
  if (!Picture3.surface.Visible) return WindowState::Summarised;
  return WindowState::Plotted;
}

std::optional<ViewData> Form1::view_data() const {
  if (window_state() == WindowState::Fresh || !data) return std::nullopt;
  return hakohige::view_data(data, summarised_ == data ? summaries : nullptr, digits);
}

FigureCaption figure_caption(const Form1& form, const ViewDefinition& view) {
  return view.needs_data ? figure_caption(form) : FigureCaption{};
}

FigureCaption figure_caption(const Form1& form) {
  if (!form.data) return {std::string(), form.SheetName};
  return {text_form(form.data->title), form.data->sheet};
}

}  // namespace hakohige

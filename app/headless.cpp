#include "app/headless.h"

#include <iostream>
#include <memory>

#include "app/pair_output.h"
#include "app/summary_output.h"
#include "app/unit_output.h"
#include "app/workbook_location.h"
#include "share/share_link.h"
#include "stats/linear_transform.h"
#include "stats/quartiles.h"
#include "stats/value_axis.h"
#include "views/horizontal_view.h"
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

std::optional<Imported> import_or_report(const Options& options, const std::filesystem::path& workbook) {
  try {
    return import_asked(options, workbook);
  } catch (const WorkbookError& error) {
    report(error);
    return std::nullopt;
  }
}

void write_import_notes(const Options& options, const Imported& loaded) {
  if (loaded.data.sheet != options.sheet && !loaded.report.sole_sheet) {
    std::cerr << "hakohige: " << sheet_substitution_note(options.sheet, loaded.data.sheet) << '\n';
  }
  for (const std::string& line : note_lines(loaded.report.notes)) std::cerr << line << '\n';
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
  const std::optional<Imported> loaded = import_or_report(options, workbook.path);
  if (!loaded) return kExitWorkbookError;
  if (const std::string problem = transform_problem(options, loaded->data); !problem.empty()) {
    std::cerr << "hakohige: " << problem << '\n';
    return kExitWorkbookError;
  }
  const DataSet data = transformed_data(loaded->data, options.transforms);
  write_import_notes(options, *loaded);
  const Summaries summaries = summarize_present_series(data);
  if (options.json) {
    // The classes the horizontal view would draw with the same entries.
    std::optional<HistogramClasses> classes;
    if (options.histogram) {
      const ClassEntries entries = read_class_entries(options.class_width, options.class_start);
      const ViewData shown = view_data(std::make_shared<const DataSet>(data), nullptr, {});
      const HorizontalExtras extras{.histogram = true, .class_width = entries.width, .class_start = entries.start};
      classes = asked_classes(shown, extras);
      if (const std::string problem = histogram_problem(shown, extras); !classes && !problem.empty()) {
        std::cerr << "hakohige: " << problem << '\n';
        return kExitUsage;
      }
    }
    const std::string source = options.link.empty() ? workbook.path.string() : options.link;
    std::cout << summary_json(data, summaries, ScaleValueAxis(summaries), source, loaded->report, classes,
                              options.methods);
  } else {
    std::cout << summary_tsv(data, summaries, {options.digits});
  }
  std::cout.flush();
  return std::cout.good() ? kExitOk : kExitWorkbookError;
}

int run_frequency(const Options& options) {
  const WorkbookLocation workbook = locate_workbook(options.workbook);
  std::optional<Imported> loaded = import_or_report(options, workbook.path);
  if (!loaded) return kExitWorkbookError;
  write_import_notes(options, *loaded);
  const auto data = std::make_shared<const DataSet>(std::move(loaded->data));
  const ViewData on_show = view_data(data, nullptr, {options.digits});
  const FrequencyTables tables = frequency_tables(on_show, options.class_width, options.class_start);
  if (!tables.problem.empty()) {
    std::cerr << "hakohige: " << tables.problem << '\n';
    return tables.no_values ? kExitWorkbookError : kExitUsage;
  }
  if (options.json) {
    std::cout << frequency_json(*data, tables);
  } else {
    FrequencyView view;
    view.follow(on_show);
    view.set_entry("class-width", options.class_width);
    view.set_entry("class-start", options.class_start);
    view.draw();
    std::cout << view.list_text(false);
  }
  std::cout.flush();
  return std::cout.good() ? kExitOk : kExitWorkbookError;
}

int run_coin(const Options& options) {
  const Tail tail = options.coin_side == "both" ? Tail::Both : options.coin_side == "lower" ? Tail::Lower : Tail::Upper;
  const CoinReading reading = read_coin_entries({options.coin_trials, options.coin_observed, options.coin_p,
                                                 options.coin_repeat, options.coin_seed, options.coin_level,
                                                 options.coin_counts, tail});
  if (!reading.setup) {
    std::cerr << "hakohige: " << reading.problem << '\n';
    return kExitUsage;
  }
  const CoinTest test = run_coin_test(*reading.setup);
  std::cout << (options.json ? coin_json(*reading.setup, test) : coin_text(*reading.setup, test));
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

#include "app/pair_output.h"

#include <iostream>
#include <utility>

#include "app/headless.h"
#include "app/workbook_location.h"
#include "core/output_text.h"
#include "stats/linear_transform.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

struct Quantity {
  const char* key;
  const Computed* number;
};

std::vector<Quantity> quantities(const PairStatistics& p) {
  return {{"mean_x", &p.mean_x},     {"mean_y", &p.mean_y}, {"variance_x", &p.variance_x},
          {"variance_y", &p.variance_y}, {"sd_x", &p.sd_x},     {"sd_y", &p.sd_y},
          {"covariance", &p.covariance}};
}

std::string line(std::string_view key, const std::string& value) {
  std::string text(key);
  text += '\t';
  text += value;
  text += '\n';
  return text;
}

std::string shown(const Computed& number, ShownDigits digits) {
  return shown_number(number, digits, [](double v) { return number_text(v); });
}

}  // namespace

std::string pair_tsv(const Series& x, const Series& y, const PairStatistics& p, ShownDigits digits) {
  std::string out = line("x", tsv_field(text_form(x.name))) + line("y", tsv_field(text_form(y.name)));
  out += line("n", std::to_string(p.count));
  for (const Quantity& q : quantities(p)) out += line(q.key, shown(*q.number, digits));
  out += line("correlation", p.correlation ? shown(Computed{*p.correlation, std::nullopt}, digits) : std::string());
  return out;
}

std::string pair_json(const Series& x, const Series& y, const PairStatistics& p, const std::vector<std::string>& notes) {
  std::string out;
  {
    JsonObject json(out);
    json.string("x", text_form(x.name));
    json.string("y", text_form(y.name));
    json.number("n", p.count);
    for (const Quantity& q : quantities(p)) json.number(q.key, q.number->value);
    json.number_or_null("correlation", p.correlation.has_value(), p.correlation.value_or(0));
    JsonArray list(json.key("notes"));
    for (const std::string& note : notes) list.string(note);
  }
  out += '\n';
  return out;
}

std::string transform_problem(const Options& options, const DataSet& data) {
  for (const SeriesTransform& t : options.transforms) {
    if (data.column(t.column) != nullptr) continue;
    return "シート「" + data.sheet + "」には系列 " + std::to_string(t.column + 1) +
           "（1 行目の系列名）がありません。--transform には系列名のある列の番号（B 列が 1）を指定してください。";
  }
  return {};
}

int run_pair(const Options& options) {
  const WorkbookLocation workbook = locate_workbook(options.workbook);
  std::optional<Imported> found = import_or_report(options, workbook.path);
  if (!found) return kExitWorkbookError;
  Imported& loaded = *found;
  write_import_notes(options, loaded);
  if (const std::string problem = transform_problem(options, loaded.data); !problem.empty()) {
    std::cerr << "hakohige: " << problem << '\n';
    return kExitWorkbookError;
  }
  const DataSet data = transformed_data(loaded.data, options.transforms);
  const Series* x = data.column(options.pair_x - 1);
  const Series* y = data.column(options.pair_y - 1);
  if (x == nullptr || y == nullptr) {
    const int missing = x == nullptr ? options.pair_x : options.pair_y;
    std::cerr << "hakohige: シート「" << data.sheet << "」には系列 " << missing
              << "（1 行目の系列名）がありません。--pair には系列名のある列の番号（B 列が 1）を指定してください。\n";
    return kExitWorkbookError;
  }
  const PairedValues pairs = pair_by_row(*x, *y);
  const std::vector<std::string> notes = left_out_notes(pairs, x->column, y->column);
  for (const std::string& note : notes) std::cerr << "hakohige: " << note << '\n';
  const PairStatistics statistics = pair_statistics(pairs.x, pairs.y);
  std::cout << (options.json ? pair_json(*x, *y, statistics, notes) : pair_tsv(*x, *y, statistics, {options.digits}));
  std::cout.flush();
  return std::cout.good() ? kExitOk : kExitWorkbookError;
}

}  // namespace hakohige

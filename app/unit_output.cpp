#include "app/unit_output.h"

#include "core/cell_value.h"
#include "core/output_text.h"
#include "stats/coin_text.h"

namespace hakohige {

namespace {

const char* side_name(Tail tail) {
  switch (tail) {
    case Tail::Upper: return "upper";
    case Tail::Lower: return "lower";
    case Tail::Both: return "both";
  }
  return "";
}

}  // namespace

std::string frequency_json(const DataSet& data, const FrequencyTables& tables) {
  std::string out;
  {
    JsonObject root(out);
    root.string("sheet", data.sheet);
    const HistogramClasses& classes = *tables.classes;
    root.number("class_width", classes.width());
    root.number("class_start", classes.start());
    JsonArray list(root.key("series"));
    for (std::size_t i = 0; i < data.series.size() && i < tables.tables.size(); ++i) {
      const FrequencyTable& table = tables.tables[i];
      JsonObject series(list.next());
      series.number("index", data.series[i].column);
      series.string("name", text_form(data.series[i].name));
      series.number("count", table.total);
      {
        JsonArray rows(series.key("classes"));
        for (const FrequencyRow& row : table.rows) {
          JsonObject object(rows.next());
          object.number("from", row.from);
          object.number("to", row.to);
          object.number("value", row.value.value);
          object.number("count", row.count);
          object.number_or_null("relative", table.has_values(), row.relative.value);
          object.number("cumulative", row.cumulative);
          object.number_or_null("cumulative_relative", table.has_values(), row.cumulative_relative.value);
        }
      }
      if (table.has_values()) {
        JsonArray modes(series.key("mode"));
        for (const Computed& mode : table.modes) modes.number(mode.value);
      } else {
        series.key("mode") += "null";
      }
      series.number_or_null("mean_from_table", table.has_values(), table.mean_from_table.value);
      series.number_or_null("mean", table.has_values(), table.mean.value);
    }
  }
  out += '\n';
  return out;
}

std::string coin_json(const CoinSetup& setup, const CoinTest& test) {
  std::string out;
  {
    JsonObject root(out);
    root.number("n", test.trials);
    root.number("k", test.observed);
    root.number("p", test.p.value());
    root.number("repeat", static_cast<double>(test.runs));
    if (setup.given) root.key("seed") += "null";
    else root.key("seed") += std::to_string(setup.seed);  // all 64 bits, which a double would round
    root.string("side", side_name(test.tail));
    {
      JsonArray counts(root.key("counts"));
      for (const long long c : test.counts) counts.number(static_cast<double>(c));
    }
    root.number("in_tail", static_cast<double>(test.in_tail));
    root.number("simulated_probability", test.simulated.value);
    root.number("exact_probability", test.exact);
    root.number("level", test.level.value());
    root.boolean("rejected", test.rejected);
    root.string("judgement", coin_judgement(test));
  }
  out += '\n';
  return out;
}

std::string coin_text(const CoinSetup& setup, const CoinTest& test) {
  std::string out = "回数\t" + std::to_string(test.trials) + "\n表が出た回数\t" + std::to_string(test.observed) +
                    "\n表が出る確率\t" + chance_text(test.p) + "\n";
  out += setup.given ? "度数\t与えられた度数\n" : "くり返し\t" + std::to_string(test.runs) + "\n乱数の種\t" + std::to_string(setup.seed) + "\n";
  out += "表の回数\t度数\t相対度数\n";
  for (std::size_t j = 0; j < test.counts.size(); ++j) {
    out += std::to_string(j) + "\t" + std::to_string(test.counts[j]) + "\t" +
           ratio_text(static_cast<std::uint64_t>(test.counts[j]), static_cast<std::uint64_t>(test.runs)) + "\n";
  }
  out += "表が " + tail_text(test) + "出た割合\t" + std::to_string(test.in_tail) + " ÷ " + std::to_string(test.runs) +
         " ＝ " + ratio_text(static_cast<std::uint64_t>(test.in_tail), static_cast<std::uint64_t>(test.runs)) + "\n";
  out += "二項分布から計算した正確な確率\t" + probability_text(test.exact) + "\n";
  out += coin_judgement(test) + "\n";
  return out;
}

}  // namespace hakohige

/*
 * Lists the statistics of every series as a table and, where a transform is typed, puts a row for
 * the transformed series under its source with the rules worked out. draw_figure() fills listed_
 * and statistics_ side by side, one entry of each per row. list_text() writes the same two members
 * as CSV or tab-separated text, so the copied table has the rows last drawn.
 */
#include "views/statistics_view.h"

#include <algorithm>
#include <cmath>

#include "stats/linear_transform.h"
#include "stats/statistics.h"
#include "stats/statistics_text.h"

namespace hakohige {

namespace {

// 変量の変換 of one series: its transform's row goes under the series' own.
constexpr ViewChoice kChoices[] = {
    {"series", ViewChoice::Kind::Series, "変換する系列"},
    {"a", ViewChoice::Kind::Entry, "u = ax + b の a"},
    {"b", ViewChoice::Kind::Entry, "b"},
};

std::string shown(const Computed& number, ShownDigits digits) {
  return shown_number(number, digits);
}

// A factor in a product: a negative one in parentheses. (Built by
// appending: GCC 12 warns falsely on "(" + text.)
std::string factor(double v) {
  // With a = -2 the rule for the variance reads (-2)² × …, where a bare -2² would mean -4.
  if (v >= 0) return number_text(v);
  std::string text = "(";
  text += number_text(v);
  text += ')';
  return text;
}

// ū = a x̄ + b, s_u² = a² s_x², s_u = |a| s_x, each worked out with the
// series' numbers and ending in the transformed series' own.
std::vector<std::string> rules_of(const LinearTransform& t, const std::string& name, const SeriesStatistics& x,
                                  const SeriesStatistics& u, ShownDigits digits) {
  return {
      "変量の変換 " + transform_text(t, "u", "x") + "（x：" + name + "）",
      "ū = a x̄ + b = " + factor(t.a) + " × " + shown(x.mean, digits) + " + " + factor(t.b) + " = " + shown(u.mean, digits),
      "su² = a² sx² = " + factor(t.a) + "² × " + shown(x.variance, digits) + " = " + shown(u.variance, digits),
      "su = |a| sx = " + number_text(std::fabs(t.a)) + " × " + shown(x.standard_deviation, digits) + " = " +
          shown(u.standard_deviation, digits),
  };
}

}  // namespace

const ViewDefinition StatisticsView::kDefinition = {
    "statistics", "統計量の一覧", "統計量の一覧…", "Ctrl+Shift+L", false, true, true, kChoices};

StatisticsView::StatisticsView() : TeachingView(kDefinition) {}

void StatisticsView::draw_figure(const ViewData& data, ShownView& shown) {
  const TransformEntries entries = read_transform_entries(typed("a"), typed("b"));
  const std::optional<LinearTransform>& transform = entries.transform;
  shown_choice("a").placeholder = std::string(1, '1');
  shown_choice("b").placeholder = std::string(1, '0');
  // Without a transform this is -1, no series' column, which also keeps the loop from
  // dereferencing the empty optional.
  const int transformed_column = transform ? series_shown(*data.data) : -1;

  // Copying the whole data set keeps what it holds besides the series, which are then added again
  // one by one to make room for the transformed row.
  listed_ = *data.data;
  listed_.series.clear();
  statistics_.clear();
  std::vector<std::string> lines;
  for (const Series& series : data.data->series) {
    const SeriesSummary* summary = summary_of(*data.summaries, series.column);
    // One entry is pushed for each series, with default statistics where there is no summary,
    // because the table matches the two lists by position.
    statistics_.push_back(summary != nullptr ? statistics_of(summary->sorted) : SeriesStatistics{});
    listed_.series.push_back(series);
    if (series.column != transformed_column) continue;
    Series u = series;
    for (double& v : u.values) v = transformed_value(v, *transform).value;
    u.name = CellValue::of_text(transform_text(*transform, "u", "x"));
    std::vector<double> sorted = u.values;
    // The transformed values are sorted afresh in a copy: u keeps the order of its rows, and a
    // negative a would turn an ascending list round, as 1, 2, 3 becomes -2, -4, -6 for a = -2.
    std::sort(sorted.begin(), sorted.end());
    // A copy, not a reference: the push_back that follows may reallocate statistics_, and x is
    // still needed for the rules.
    const SeriesStatistics x = statistics_.back();
    statistics_.push_back(statistics_of(sorted));
    lines = rules_of(*transform, text_form(series.name), x, statistics_.back(), data.digits);
    listed_.series.push_back(std::move(u));
  }
  picture_ = StatisticsPicture();
  DrawStatisticsTable(listed_, statistics_, data.digits, picture_, lines);
  shown.note = entries.problem;
  shown.picture = picture_.view();
}

std::string StatisticsView::list_text(bool csv) const {
  if (!data() || shown().picture.surface == nullptr) return {};
  return csv ? statistics_csv(listed_, statistics_, data()->digits) : statistics_tsv(listed_, statistics_, data()->digits);
}

}  // namespace hakohige

/*
 * Draws two series as a scatter plot and lists their statistics as text. draw_figure() reads the
 * choices, builds the pair and its statistics, and keeps both as members; draw_scatter_view()
 * turns the pair into the input of the plot. list_text() later writes its table from those
 * members, so the text matches the last pair drawn. Where a transform is typed, points, ticks,
 * counts and statistics all use the transformed values.
 */
#include "views/scatter_view.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/typed_entry.h"
#include "stats/round_axis.h"
#include "stats/scatter_regions.h"
#include "stats/statistics_text.h"

namespace hakohige {

namespace {

constexpr ViewChoice kChoices[] = {
    {"x", ViewChoice::Kind::Series, "横軸 x"},
    {"y", ViewChoice::Kind::Series, "縦軸 y"},
    {"mean-lines", ViewChoice::Kind::Switch, "平均値の線"},
    {"identity", ViewChoice::Kind::Switch, "y = x"},
    {"slope-line", ViewChoice::Kind::Switch, "y = kx", true},
    {"slope", ViewChoice::Kind::Entry, "k"},
    {"counts", ViewChoice::Kind::Switch, "点の数"},
    {"x-a", ViewChoice::Kind::Entry, "x の変換 a", true},
    {"x-b", ViewChoice::Kind::Entry, "b"},
    {"y-a", ViewChoice::Kind::Entry, "y の変換 a"},
    {"y-b", ViewChoice::Kind::Entry, "b"},
};

// The ticks of the round axis of the values.
std::vector<double> ticks_of(const std::vector<double>& values) {
  // Without values the axis runs from 0 to 10; minmax_element() would return end iterators, which
  // must not be dereferenced.
  RoundAxis axis = round_axis(0, 10);
  if (!values.empty()) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    axis = round_axis(*low, *high);
  }
  std::vector<double> ticks;
  // Inclusive, since an axis of n intervals has n + 1 ticks.
  for (int i = 0; i <= axis.intervals; ++i) ticks.push_back(axis.tick(i));
  return ticks;
}

std::string number_shown(const Computed& number, ShownDigits digits) {
  return shown_number(number, digits);
}

// The entries of a transform, read; the first problem met is the note.
std::optional<LinearTransform> read_transform(std::string_view a, std::string_view b, std::string& problem) {
  TransformEntries read = read_transform_entries(a, b);
  // The shared text is filled only while empty, so with both transforms unreadable the one read
  // first, that of x, is reported.
  if (!read.problem.empty() && problem.empty()) problem = std::move(read.problem);
  return read.transform;
}

// How many points fall on each, given to the first of them.
std::vector<int> repeats_of(const std::vector<double>& x, const std::vector<double>& y) {
  std::map<std::pair<double, double>, std::size_t> first;
  std::vector<int> repeats(x.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // try_emplace() leaves an existing entry alone, so the map holds the index of the first point
    // at a place and later ones add to its count. (1, 2), (3, 4), (1, 2) counts 2, 1, 0, which
    // ends as 2, 0, 0 once the points standing alone are cleared.
    const auto [at, fresh] = first.try_emplace({x[i], y[i]}, i);
    ++repeats[at->second];
    any = any || !fresh;
  }
  // When no two points coincide, the result is an empty list rather than one of zeros.
  if (!any) return {};
  for (int& r : repeats) r = r > 1 ? r : 0;
  return repeats;
}

}  // namespace

void draw_scatter_view(const SeriesPair& pair, const CellValue& unit, const ScatterExtras& extras, ShownDigits digits,
                       ScatterPicture& picture) {
  ScatterInput input;
  input.x_caption = pair.caption(true, unit);
  input.y_caption = pair.caption(false, unit);
  input.x = pair.pairs.x;
  input.y = pair.pairs.y;
  input.repeats = repeats_of(input.x, input.y);
  input.x_ticks = ticks_of(input.x);
  input.y_ticks = ticks_of(input.y);
  input.statistics = pair_statistics(input.x, input.y);
  if (extras.mean_lines) input.mean_lines = quadrant_counts(input.x, input.y);
  // Each line goes in with the counts of the points on its sides; y = x is simply the slope 1, and
  // it precedes the typed slope.
  if (extras.identity) input.lines.push_back({1, side_counts(input.x, input.y, 1)});
  if (extras.slope) input.lines.push_back({*extras.slope, side_counts(input.x, input.y, *extras.slope)});
  input.counts = extras.counts;
  input.notes = pair.notes;
  DrawScatterPlot(input, digits, picture);
}

const ViewDefinition ScatterView::kDefinition = {
    "scatter", "散布図と相関係数", "散布図と相関係数…", "Ctrl+Shift+R", false, true, true, kChoices};

ScatterView::ScatterView() : TeachingView(kDefinition) {}

void ScatterView::draw_figure(const ViewData& data, ShownView& shown) {
  const int x = series_shown("x", *data.data), y = series_shown("y", *data.data);
  // Both notes return before the entries are read or the pair is rebuilt, so placeholders and
  // members are not touched on this path.
  if (x < 0 || data.data->series.size() < 2) {
    shown.note = x < 0 ? "散布図には系列が 2 つ必要です。このシートには系列がありません。"
                       : "散布図には系列が 2 つ必要です。このシートには系列が 1 つしかありません。";
    return;
  }
  std::string problem;
  const std::optional<LinearTransform> x_transform = read_transform(typed("x-a"), typed("x-b"), problem);
  const std::optional<LinearTransform> y_transform = read_transform(typed("y-a"), typed("y-b"), problem);
  // (Single characters: GCC 12 warns falsely on a literal assigned here.)
  for (const char* a : {"x-a", "y-a"}) shown_choice(a).placeholder = std::string(1, '1');
  for (const char* b : {"x-b", "y-b"}) shown_choice(b).placeholder = std::string(1, '0');

  ScatterExtras extras;
  extras.mean_lines = switched_on("mean-lines");
  extras.identity = switched_on("identity");
  extras.counts = switched_on("counts");
  const std::string& k = typed("slope");
  ShownChoice& slope = shown_choice("slope");
  slope.placeholder = std::string(1, '1');
  // An empty k means 1, while text that is no number gives none. That becomes a problem only with
  // the line switched on, and only if no transform has reported one already.
  slope.number = typed_nothing(k) ? std::optional<double>(1) : typed_number(k);
  if (switched_on("slope-line")) {
    if (slope.number) extras.slope = slope.number;
    else if (problem.empty()) problem = std::string("k「").append(k).append("」は使えません。数を入れてください（空にすると 1）。");
  }

  // Built even when an entry could not be read: a transform that failed is none, so its axis shows
  // the values as they are, and the note tells why.
  pair_ = pair_of_series(*data.data, x, y, x_transform, y_transform);
  statistics_ = pair_statistics(pair_.pairs.x, pair_.pairs.y);
  picture_ = ScatterPicture();
  draw_scatter_view(pair_, data.data->unit, extras, data.digits, picture_);
  shown.note = problem;
  shown.picture = picture_.view();
}

std::string ScatterView::list_text(bool csv) const {
  if (!data() || shown().picture.surface == nullptr || pair_.x == nullptr) return {};
  const ShownDigits digits = data()->digits;
  const PairStatistics& p = statistics_;
  // The covariance and r belong to the pair, not to one series, so they fill the x column and
  // leave the y cell blank. Where r does not exist its cell is empty too, and the row stays.
  const std::vector<std::vector<std::string>> rows = {
      {"", "x", "y"},
      {"系列", pair_.caption(true, data()->data->unit), pair_.caption(false, data()->data->unit)},
      {"組の数 n", std::to_string(p.count), std::to_string(p.count)},
      {"平均値", number_shown(p.mean_x, digits), number_shown(p.mean_y, digits)},
      {"分散", number_shown(p.variance_x, digits), number_shown(p.variance_y, digits)},
      {"標準偏差", number_shown(p.sd_x, digits), number_shown(p.sd_y, digits)},
      {"共分散 sxy", number_shown(p.covariance, digits), ""},
      {"相関係数 r", p.correlation ? number_shown(Computed{*p.correlation, std::nullopt}, digits) : "", ""},
  };
  return table_text(rows, csv);
}

}  // namespace hakohige

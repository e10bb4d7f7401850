#include "views/horizontal_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/typed_entry.h"
#include "stats/frequency_table.h"
#include "stats/histogram.h"
#include "stats/round_axis.h"
#include "stats/statistics.h"

namespace hakohige {

namespace {

constexpr ViewChoice kChoices[] = {
    {"histogram", ViewChoice::Kind::Switch, "ヒストグラム"},
    {"class-width", ViewChoice::Kind::Entry, "階級の幅"},
    {"class-start", ViewChoice::Kind::Entry, "最初の階級の下端"},
    {"relative", ViewChoice::Kind::Switch, "相対度数で表示"},
    {"cumulative", ViewChoice::Kind::Switch, "累積相対度数"},
    {"dots", ViewChoice::Kind::Switch, "ドットプロット"},
    {"outliers", ViewChoice::Kind::Switch, "外れ値"},
    {"mean", ViewChoice::Kind::Switch, "平均値"},
};

bool has_values(const Summaries& summaries) {
  for (const SeriesSummary& summary : summaries) {
    if (summary.has_values()) return true;
  }
  return false;
}

}  // namespace

std::optional<HistogramClasses> asked_classes(const ViewData& data, const HorizontalExtras& extras) {
  return summary_classes(*data.summaries, extras.class_width, extras.class_start);
}

std::string histogram_problem(const ViewData& data, const HorizontalExtras& extras) {
  const double width = extras.class_width.value_or(data.teaching_axis.step());
  if (!(width > 0) || !std::isfinite(width)) return "階級の幅は 0 より大きい数にしてください。";
  if (!has_values(*data.summaries)) return {};  // no values, no histogram: nothing is wrong
  if (!std::isfinite(extras.class_start.value_or(0))) return "最初の階級の下端には数を指定してください。";
  return "階級の幅 " + number_text(width) + " では階級が多すぎるか、値に比べて細かすぎます（" +
         std::to_string(kMaxHistogramClasses) + " 個まで）。幅を大きくしてください。";
}

namespace {

// 「ヒストグラム：階級は 10以上15未満から幅 5 ずつ …」, and where the first
// class did not start where it was typed, a second line that says from
// where it was moved.
std::vector<std::string> legend(const HistogramClasses& classes, const HorizontalExtras& extras) {
  std::vector<std::string> lines(1);
  std::string& text = lines.front();
  text = "ヒストグラム：階級は " + number_text(classes.start()) + "以上" + number_text(classes.lower(1)) +
         "未満から幅 " + number_text(classes.width()) + " ずつ、" +
         (extras.relative ? "棒の高さは相対度数（右端の目盛りは全系列で共通）" : "棒の高さは度数（右端の目盛りは系列ごと）");
  if (extras.class_start && classes.start_moved()) {
    lines.push_back("最初の階級の下端は指定の " + number_text(*extras.class_start) + " から最小値を含む " +
                    number_text(classes.start()) + " にずらしました");
  }
  return lines;
}

}  // namespace

// Frequencies put each row on a scale up to its largest, relative
// frequencies all rows on one scale up to the largest of any.
HorizontalLayers::Histogram histogram_layer(const HistogramClasses& classes, const ViewData& data,
                                            const HorizontalExtras& extras) {
  HorizontalLayers::Histogram histogram;
  for (int i = 0; i <= classes.count(); ++i) histogram.ends.push_back(classes.lower(i));
  // The ends are ticks where the width is the step and the start a tick.
  RoundAxis on_tick = data.teaching_axis;
  on_tick.first = std::llround(classes.start() / on_tick.step());
  histogram.label_ends = classes.width() != on_tick.step() || on_tick.tick(0) != classes.start();
  double largest_relative = 0;
  for (const Series& series : data.data->series) {
    const SeriesSummary* summary = summary_of(*data.summaries, series.column);
    const std::vector<int> counts = classes.frequencies(summary != nullptr ? summary->sorted : std::vector<double>{});
    const int total = summary != nullptr ? summary->count() : 0;
    HorizontalLayers::Histogram::Bars bars;
    int most = 0;
    for (const int f : counts) {
      most = std::max(most, f);
      bars.heights.push_back(extras.relative ? static_cast<double>(f) / std::max(1, total) : f);
      bars.labels.push_back(extras.relative ? relative_frequency_text(f, total) : std::to_string(f));
    }
    bars.top = std::max(1, most);
    bars.ticks = scale_ticks(bars.top, 3, true);
    if (total > 0) largest_relative = std::max(largest_relative, static_cast<double>(most) / total);
    if (extras.cumulative && summary != nullptr) {
      for (const FrequencyRow& row : frequency_table(classes, summary->sorted).rows) {
        bars.cumulative_relative.push_back(row.cumulative_relative.value);
      }
    }
    histogram.rows.push_back(std::move(bars));
  }
  if (extras.relative && largest_relative > 0) {
    const RoundAxis ticks = scale_ticks(largest_relative, 3, false);
    for (HorizontalLayers::Histogram::Bars& bars : histogram.rows) {
      bars.top = largest_relative;
      bars.ticks = ticks;
    }
  }
  histogram.legend = legend(classes, extras);
  if (extras.cumulative) histogram.legend.push_back("折れ線：累積相対度数（各階級の上端で、ヒストグラムの高さいっぱいが 1）");
  return histogram;
}

std::string draw_horizontal_view(const ViewData& data, const HorizontalExtras& extras, HorizontalPicture& picture) {
  HorizontalLayers layers;
  layers.dots = extras.dots;
  std::string problem;
  if (extras.histogram) {
    if (const std::optional<HistogramClasses> classes = asked_classes(data, extras)) {
      layers.histogram = histogram_layer(*classes, data, extras);
    } else {
      problem = histogram_problem(data, extras);
    }
  }
  const std::vector<SeriesMarks> marks = series_marks(*data.summaries, extras.outliers, extras.mean);
  DrawHorizontalBoxPlot(*data.data, *data.summaries, data.teaching_axis, marks, layers, picture);
  return problem;
}

std::string class_entry_problem(ClassEntry entry, std::string_view typed) {
  const std::string quoted = "「" + std::string(typed) + "」";
  if (entry == ClassEntry::Width) {
    return "階級の幅" + quoted + "は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。";
  }
  return "最初の階級の下端" + quoted + "は使えません。数を入れてください（空にすると幅の倍数から）。";
}

ClassEntries read_class_entries(std::string_view width, std::string_view start) {
  ClassEntries read;
  if (!typed_nothing(width)) {
    read.width = typed_number(width);
    if (!read.width || !(*read.width > 0)) return {std::nullopt, std::nullopt, class_entry_problem(ClassEntry::Width, width)};
  }
  if (!typed_nothing(start)) {
    read.start = typed_number(start);
    if (!read.start) return {std::nullopt, std::nullopt, class_entry_problem(ClassEntry::Start, start)};
  }
  return read;
}

const ViewDefinition HorizontalView::kDefinition = {
    "horizontal", "横向きの箱ひげ図", "横向きの箱ひげ図…", "Ctrl+Shift+H", true, false, false, kChoices};

HorizontalView::HorizontalView() : TeachingView(kDefinition) {}

void HorizontalView::draw_figure(const ViewData& data, ShownView& shown) {
  extras_.histogram = switched_on("histogram");
  extras_.cumulative = switched_on("cumulative");
  extras_.relative = switched_on("relative");
  extras_.dots = switched_on("dots");
  extras_.outliers = switched_on("outliers");
  extras_.mean = switched_on("mean");
  const ClassEntries classes = read_class_entries(typed("class-width"), typed("class-start"));
  if (classes.problem.empty()) {
    extras_.class_width = classes.width;
    extras_.class_start = classes.start;
  }
  ShownChoice& width = shown_choice("class-width");
  width.placeholder = number_text(data.teaching_axis.step());
  width.number = classes.width;
  ShownChoice& start = shown_choice("class-start");
  const std::optional<HistogramClasses> made = asked_classes(data, {.class_width = extras_.class_width});
  start.placeholder = number_text(made ? made->start() : data.teaching_axis.bottom());
  start.number = classes.start;

  picture_ = HorizontalPicture();
  const std::string problem = draw_horizontal_view(data, extras_, picture_);
  shown.note = !classes.problem.empty() ? classes.problem : problem;
  shown.picture = picture_.view();
}

}  // namespace hakohige

/*
 * Turns the view's switches and typed class entries into a picture and a note. draw_figure()
 * copies the choices into extras_, and draw_horizontal_view() makes the optional histogram layer
 * from them before it hands everything to the plot. Where asked_classes() gives no classes,
 * histogram_problem() finds the reason from the same data and extras, so both need the same
 * arguments. extras_ outlives a drawing, which is how class numbers taken earlier stay in force
 * while an entry cannot be read.
 */
#include "views/horizontal_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/typed_entry.h"
#include "stats/frequency_table.h"
#include "stats/histogram.h"
#include "stats/statistics.h"

namespace hakohige {

namespace {

// The ids are the keys that draw_figure() looks up with switched_on(), typed() and shown_choice(),
// so an id changed here has to change there too.
constexpr ViewChoice kChoices[] = {
    {"histogram", ViewChoice::Kind::Switch, "ヒストグラム"},    {"class-width", ViewChoice::Kind::Entry, "階級の幅"},
    {"class-start", ViewChoice::Kind::Entry, "最初の階級の下端"}, {"cumulative", ViewChoice::Kind::Switch, "累積相対度数"},
    {"dots", ViewChoice::Kind::Switch, "ドットプロット"},
    {"outliers", ViewChoice::Kind::Switch, "外れ値"},          {"mean", ViewChoice::Kind::Switch, "平均値"},
};

// The smallest and the largest value of all series; none when no series
// has values.
struct ValueExtent {
  double low = 0, high = 0;
};

std::optional<ValueExtent> value_extent(const Summaries& summaries) {
  std::optional<ValueExtent> extent;
  for (const SeriesSummary& summary : summaries) {
    if (!summary.has_values()) continue;
    const double low = summary.five.minimum.value, high = summary.five.maximum.value;
    // The first series with values sets both ends, so the zeros a ValueExtent starts with do not
    // count as values: series of 5 to 9 and 2 to 7 give 2 to 9, not 0 to 9.
    if (!extent) extent = ValueExtent{low, high};
    extent->low = std::min(extent->low, low);
    extent->high = std::max(extent->high, high);
  }
  return extent;
}

}  // namespace

// None has two causes: no series has values, or histogram_classes() cannot make classes of this
// width and start. A number not typed falls back to the axis, its step for the width and its
// bottom for the start.
std::optional<HistogramClasses> asked_classes(const ViewData& data, const HorizontalExtras& extras) {
  const std::optional<ValueExtent> extent = value_extent(*data.summaries);
  if (!extent) return std::nullopt;
  return histogram_classes(extras.class_width.value_or(data.axis.AxisStep),
                           extras.class_start.value_or(data.axis.AxisBottom), extent->low, extent->high);
}

// To be asked only after asked_classes() gave none. It does not try the classes again: the last
// message is reached by ruling out the other causes, so it would also come back for classes that
// can be made.
std::string histogram_problem(const ViewData& data, const HorizontalExtras& extras) {
  const double width = extras.class_width.value_or(data.axis.AxisStep);
  // The negated comparison catches NaN together with 0 and negative widths, since NaN > 0 is
  // false; infinity passes it and needs the second test.
  if (!(width > 0) || !std::isfinite(width)) return "階級の幅は 0 より大きい数にしてください。";
  if (!value_extent(*data.summaries)) return {};  // no values, no histogram: nothing is wrong
  if (!std::isfinite(extras.class_start.value_or(0))) return "最初の階級の下端には数を指定してください。";
  return "階級の幅 " + number_text(width) + " では階級が多すぎるか、値に比べて細かすぎます（" +
         std::to_string(kMaxHistogramClasses) + " 個まで）。幅を大きくしてください。";
}

namespace {

// 「ヒストグラム：10以上15未満から幅 5 ずつ …」, and where the first class
// did not start where it was asked to, a second line that says from where
// it was moved.
std::vector<std::string> legend(const HistogramClasses& classes, const HorizontalExtras& extras, double axis_bottom,
                                int most) {
  // The reference points into the vector, so the first line has to be complete before the
  // push_back below, which may reallocate and leave it dangling.
  std::vector<std::string> lines(1);
  std::string& text = lines.front();
  text = "ヒストグラム：階級は " + number_text(classes.start()) + "以上" + number_text(classes.lower(1)) +
         "未満から幅 " + number_text(classes.width()) + " ずつ、棒の高さは全系列で共通（最も多い度数 " +
         std::to_string(most) + "）";
  if (classes.start_moved()) {
    lines.push_back(extras.class_start ? "最初の階級の下端は指定の " + number_text(*extras.class_start)
                                       : "最初の階級の下端は目盛りの " + number_text(axis_bottom));
    lines.back() += " から最小値を含む " + number_text(classes.start()) + " にずらしました";
  }
  return lines;
}

// The classes' ends, each series' frequencies and the legend.
HorizontalLayers::Histogram histogram_layer(const HistogramClasses& classes, const ViewData& data,
                                            const HorizontalExtras& extras) {
  HorizontalLayers::Histogram histogram;
  // The bound is inclusive because n classes have n + 1 ends: three classes of width 5 from 10
  // give 10, 15, 20 and 25.
  for (int i = 0; i <= classes.count(); ++i) histogram.ends.push_back(classes.lower(i));
  int most = 0;
  for (const Series& series : data.data->series) {
    const SeriesSummary* summary = summary_of(*data.summaries, series.column);
    // A series without a summary counts an empty list instead of being skipped, so that entry i of
    // the frequencies stays with series i of the data.
    histogram.frequencies.push_back(classes.frequencies(summary != nullptr ? summary->sorted : std::vector<double>{}));
    // The maximum runs over all series, not one at a time, because the legend gives it as the
    // common scale of the bars.
    for (int f : histogram.frequencies.back()) most = std::max(most, f);
    if (extras.cumulative) {
      // Added before the summary is looked at, so a series without one still holds its place with
      // an empty list of shares.
      std::vector<double>& shares = histogram.cumulative_relative.emplace_back();
      if (summary != nullptr) {
        for (const FrequencyRow& row : frequency_table(classes, summary->sorted).rows) shares.push_back(row.cumulative_relative.value);
      }
    }
  }
  histogram.legend = legend(classes, extras, data.axis.AxisBottom, most);
  if (extras.cumulative) histogram.legend.push_back("折れ線：累積相対度数（各階級の上端で、棒の最も高いところが 1）");
  return histogram;
}

}  // namespace

// A problem with the classes does not stop the drawing: the boxes, dots and marks are drawn
// without the histogram layer, and the text goes back to the caller. With the histogram switched
// off the classes are not tried at all, so the text is empty.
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
  DrawHorizontalBoxPlot(*data.data, *data.summaries, data.axis, marks, layers, picture);
  return problem;
}

std::string class_entry_problem(ClassEntry entry, std::string_view typed) {
  const std::string quoted = "「" + std::string(typed) + "」";
  if (entry == ClassEntry::Width) {
    return "階級の幅" + quoted + "は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。";
  }
  return "最初の階級の下端" + quoted + "は使えません。数を入れてください（空にすると目盛りの最小）。";
}

// An entry that fails drops both numbers, even one that was read: a width of 5 with a start of
// "abc" returns two nones and the start's message. The caller therefore takes both entries or
// neither.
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
    "horizontal", "横向きの箱ひげ図", "横向きの箱ひげ図…", "Ctrl+Shift+H", false, false, false, kChoices};

HorizontalView::HorizontalView() : TeachingView(kDefinition) {}

void HorizontalView::draw_figure(const ViewData& data, ShownView& shown) {
  extras_.histogram = switched_on("histogram");
  extras_.cumulative = switched_on("cumulative");
  extras_.dots = switched_on("dots");
  extras_.outliers = switched_on("outliers");
  extras_.mean = switched_on("mean");
  const ClassEntries classes = read_class_entries(typed("class-width"), typed("class-start"));
  // After a width of 5, typing "abc" leaves class_width at 5 and the histogram keeps its classes.
  // Emptied entries are no problem, so they do get here and set the numbers back to none, that is,
  // to the axis defaults.
  if (classes.problem.empty()) {
    extras_.class_width = classes.width;
    extras_.class_start = classes.start;
  }
  ShownChoice& width = shown_choice("class-width");
  width.placeholder = number_text(data.axis.AxisStep);
  // The choice gets the number just read, not the one kept in extras_; while an entry cannot be
  // read the two differ.
  width.number = classes.width;
  ShownChoice& start = shown_choice("class-start");
  start.placeholder = number_text(data.axis.AxisBottom);
  start.number = classes.start;

  picture_ = HorizontalPicture();
  const std::string problem = draw_horizontal_view(data, extras_, picture_);
  // The note holds one text, and an unreadable entry comes before a problem with the classes,
  // which were then made from the numbers kept.
  shown.note = !classes.problem.empty() ? classes.problem : problem;
  shown.picture = picture_.view();
}

}  // namespace hakohige

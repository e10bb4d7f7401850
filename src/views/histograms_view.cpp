/*
 * Draws the histograms of all series on one axis, in the data's order or shuffled by a typed
 * number. A draw reads the entries, falling back on the last readable values, then builds the
 * histogram layer with an order and labels and passes it to the box plot drawing. A problem does
 * not stop it: the note and the picture are set together.
 */
#include "views/histograms_view.h"

#include <array>
#include <random>
#include <utility>

#include "core/typed_entry.h"
#include "stats/histogram.h"
#include "stats/statistics.h"
#include "views/horizontal_view.h"

namespace hakohige {

namespace {

constexpr ViewChoice kChoices[] = {
    {"class-width", ViewChoice::Kind::Entry, "階級の幅"},
    {"class-start", ViewChoice::Kind::Entry, "最初の階級の下端"},
    {"relative", ViewChoice::Kind::Switch, "相対度数で表示"},
    {"boxes", ViewChoice::Kind::Switch, "箱ひげ図も"},
    {"shuffle", ViewChoice::Kind::Entry, "並べ替えの番号"},
};

constexpr int kLargestSeed = 999999;

constexpr std::array<const char*, kSeriesSlots> kLabels = {"ア", "イ", "ウ", "エ", "オ", "カ",
                                                           "キ", "ク", "ケ", "コ", "サ", "シ"};

}  // namespace

std::vector<std::size_t> shuffled_order(std::size_t count, std::uint32_t seed) {
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::mt19937 engine(seed);
  // A pass can leave everything in place: for two items, an engine() % 2 of 1 swaps the second
  // with itself. The next pass goes on with the engine's following numbers; seeding it again here
  // would only repeat the same draw.
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = count; i > 1; --i) std::swap(order[i - 1], order[engine() % i]);
    // Fewer than two items cannot move, so one pass is enough for them.
    bool moved = count < 2;
    for (std::size_t i = 0; i < count; ++i) moved |= order[i] != i;
    if (moved) break;
  }
  return order;
}

// 0 gives ア and 1 gives イ; past the end of the table the label is the number counted from one.
std::string matching_label(std::size_t i) { return i < kLabels.size() ? kLabels[i] : std::to_string(i + 1); }

const ViewDefinition HistogramsView::kDefinition = {
    "histograms", "ヒストグラムだけ", "ヒストグラムだけ…", "Ctrl+Shift+G", true, false, false, kChoices};

HistogramsView::HistogramsView() : TeachingView(kDefinition) {}

void HistogramsView::draw_figure(const ViewData& data, ShownView& shown) {
  // Entries that cannot be read keep what was read before, and say so.
  const ClassEntries classes = read_class_entries(typed("class-width"), typed("class-start"));
  // Width and start are taken over together: if either cannot be read, both keep their last
  // values.
  if (classes.problem.empty()) {
    width_ = classes.width;
    start_ = classes.start;
  }
  std::string problem = classes.problem;
  const std::string& seed_typed = typed("shuffle");
  const std::optional<int> seed = typed_nothing(seed_typed) ? std::nullopt : typed_whole_number(seed_typed, 0, kLargestSeed);
  // An emptied entry clears the seed and so brings back the data's order; an unreadable one leaves
  // the seed as it was.
  if (typed_nothing(seed_typed) || seed) {
    seed_ = seed;
  } else if (problem.empty()) {
    // The note has room for one problem, and one with the classes goes first.
    problem = "並べ替えの番号「" + seed_typed + "」は使えません。0 から " + std::to_string(kLargestSeed) +
              " までの整数を入れてください（空にするとデータの順）。";
  }

  const HorizontalExtras extras{.histogram = true, .class_width = width_, .class_start = start_,
                                .relative = switched_on("relative")};
  ShownChoice& width = shown_choice("class-width");
  width.placeholder = number_text(data.teaching_axis.step());
  width.number = classes.width;
  ShownChoice& start = shown_choice("class-start");
  // Made without the typed start, so the placeholder shows where the classes begin by default at
  // this width.
  const std::optional<HistogramClasses> made = asked_classes(data, {.class_width = width_});
  start.placeholder = number_text(made ? made->start() : data.teaching_axis.bottom());
  start.number = classes.start;
  shown_choice("shuffle").placeholder = "なし";

  picture_ = HorizontalPicture();
  HorizontalLayers layers;
  const std::optional<HistogramClasses> asked = asked_classes(data, extras);
  if (asked) {
    layers.histogram = histogram_layer(*asked, data, extras);
    HorizontalLayers::Matching matching;
    const std::size_t count = data.data->series.size();
    if (seed_) {
      matching.order = shuffled_order(count, static_cast<std::uint32_t>(*seed_));
    } else {
      for (std::size_t i = 0; i < count; ++i) matching.order.push_back(i);
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Names would give the matching away once shuffled, so the labels then go by position.
      matching.labels.push_back(seed_ ? matching_label(i) : text_form(data.data->series[matching.order[i]].name));
    }
    matching.boxes = switched_on("boxes");
    layers.matching = std::move(matching);
  } else if (problem.empty()) {
    problem = histogram_problem(data, extras);
  }
  const std::vector<SeriesMarks> marks = series_marks(*data.summaries, false, false);
  DrawHorizontalBoxPlot(*data.data, *data.summaries, data.teaching_axis, marks, layers, picture_);
  shown.note = problem;
  shown.picture = picture_.view();
}

}  // namespace hakohige

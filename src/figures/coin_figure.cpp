#include "figures/coin_figure.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/cell_value.h"
#include "figures/placement.h"
#include "figures/text_table.h"
#include "figures/text_width.h"
#include "stats/coin_text.h"

namespace hakohige {

namespace {

using namespace teaching_page;

constexpr double kSmallFont = 10;
constexpr double kChartLeft = 900, kChartRight = 15000;
constexpr double kChartHeight = 2600;
constexpr Colour kTailGrey = Colour::rgb(96, 96, 96);
constexpr Colour kOtherGrey = Colour::rgb(200, 200, 200);
constexpr int kTableColumns = 11;  // outcomes per row of the exam's table

// A label every `step` outcomes: 1, 2, 5, 10, … so that about 20 or fewer show.
int label_step(int trials) {
  for (const int step : {1, 2, 5, 10, 20, 50, 100}) {
    if ((trials + 1) / step <= 20) return step;
  }
  return 200;
}

double place_chart(const CoinTest& test, Surface& surface, ElementSlots<LineElement>& rules,
                   ElementSlots<RectElement>& bars, double top) {
  const long long most = std::max(1LL, *std::max_element(test.counts.begin(), test.counts.end()));
  const double base = top + kChartHeight;
  const double pitch = (kChartRight - kChartLeft) / (test.trials + 1);
  const auto left_of = [&](int j) { return kChartLeft + pitch * j; };
  surface.FontSize = single(kSmallFont);
  for (int j = 0; j <= test.trials; ++j) {
    const long long count = test.counts[static_cast<std::size_t>(j)];
    const bool tail = test.outcome_in_tail[static_cast<std::size_t>(j)];
    if (count > 0) {
      const double height = (kChartHeight - 300) * static_cast<double>(count) / static_cast<double>(most);
      bars.place({single(left_of(j) + pitch * 0.1), single(base - height), single(pitch * 0.8), single(height), true, true,
                  tail ? kTailGrey : kOtherGrey});
      const std::string label = std::to_string(count);
      const double width = estimated_text_width(label, kSmallFont);
      if (width + 20 < pitch) print_at(surface, left_of(j) + pitch / 2 - width / 2, base - height - 260, label);
    }
  }
  rules.place(line_between(kChartLeft, base, kChartRight, base));
  const int step = label_step(test.trials);
  for (int j = 0; j <= test.trials; j += step) {
    const std::string label = std::to_string(j);
    print_at(surface, left_of(j) + pitch / 2 - estimated_text_width(label, kSmallFont) / 2, base + 40, label);
  }
  // The observed outcome: its value at the chart's top, a dotted line down
  // to its bar, above the bar's count.
  const double x = left_of(test.observed) + pitch / 2;
  const long long observed_count = test.counts[static_cast<std::size_t>(test.observed)];
  const double bar_top = base - (kChartHeight - 300) * static_cast<double>(observed_count) / static_cast<double>(most);
  const double line_top = top + line_height(kFont);
  if (bar_top - 300 > line_top) rules.place(line_between(x, line_top, x, bar_top - 300, 2, LineStyle::Dotted));
  surface.FontSize = single(kFont);
  const std::string observed = "実際の回数 " + std::to_string(test.observed) + " 回";
  const double width = estimated_text_width(observed, kFont);
  print_at(surface, std::clamp(x - width / 2, kChartLeft, kChartRight - width), top, observed);
  surface.FontSize = single(kSmallFont);
  print_at(surface, kChartLeft, top - 300, "度数（濃い棒：" + tail_text(test) + "）");
  return base + 40 + line_height(kSmallFont);
}

// The exam's table in rows of eleven outcomes, over the outcomes from the
// first to the last that came (and the observed one).
double place_tables(const CoinTest& test, Surface& surface, ElementSlots<LineElement>& rules, double top) {
  int first = test.observed, last = test.observed;
  for (int j = 0; j <= test.trials; ++j) {
    if (test.counts[static_cast<std::size_t>(j)] == 0) continue;
    first = std::min(first, j);
    last = std::max(last, j);
  }
  double y = top;
  if (first > 0 || last < test.trials) {
    surface.FontSize = single(kFont);
    print_at(surface, kMargin, y,
             "表の回数 " + std::to_string(first) + " 回から " + std::to_string(last) + " 回まで（ほかの回数の度数は 0）");
    y += line_height(kFont);
  }
  for (int from = first; from <= last; from += kTableColumns) {
    TextTable table;
    table.headers = {"表の回数"};
    table.rows = {{"度数"}, {"相対度数"}};
    for (int j = from; j <= last && j < from + kTableColumns; ++j) {
      const long long count = test.counts[static_cast<std::size_t>(j)];
      table.headers.push_back(std::to_string(j));
      table.rows[0].push_back(std::to_string(count));
      table.rows[1].push_back(
          test.runs > 0 ? ratio_text(static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(test.runs)) : "");
    }
    y = place_table(surface, rules, table, kMargin, y, kFont).bottom + 120;
  }
  return y;
}

}  // namespace

CoinPicture::CoinPicture()
    : surface(kWidth, 0, single(kFont), Colour::rgb(255, 255, 255)),
      Rules(LineElement{0, 0, 0, 0, false}),
      Bars(RectElement{0, 0, 0, 0, false}) {}

void DrawCoinTest(const CoinTest& test, std::optional<std::uint64_t> seed, CoinPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  ElementSlots<LineElement> rules(picture.Rules);
  ElementSlots<RectElement> bars(picture.Bars);
  const double text_width = kWidth - 2 * kMargin;
  double y = kMargin;
  surface.FontSize = single(kTitleFont);
  print_at(surface, kMargin, y, "仮説検定（コイン投げ）");
  y += line_height(kTitleFont);
  const std::string n = std::to_string(test.trials);
  std::string setup = "コインを " + n + " 回投げたら、表が " + std::to_string(test.observed) + " 回出た。仮定：" +
                      assumption_text(test.p) + "。";
  setup += seed ? n + " 回投げることを " + std::to_string(test.runs) + " 回くり返した（乱数の種 " + std::to_string(*seed) + "）。"
                : "与えられた " + std::to_string(test.runs) + " 回の結果を使う。";
  y = place_paragraph(surface, setup, kMargin, y, text_width, kFont) + 400;
  y = place_chart(test, surface, rules, bars, y) + 120;
  y = place_tables(test, surface, rules, y) + 80;
  const std::string tail = tail_text(test);
  y = place_paragraph(surface,
                      (seed ? "シミュレーションで表が " : "与えられた結果で表が ") + tail + "出た割合：" +
                          std::to_string(test.in_tail) + " ÷ " + std::to_string(test.runs) + " ＝ " +
                          ratio_text(static_cast<std::uint64_t>(test.in_tail), static_cast<std::uint64_t>(std::max(1LL, test.runs))),
                      kMargin, y, text_width, kFont);
  y = place_paragraph(surface, "二項分布から計算した正確な確率：" + probability_text(test.exact), kMargin, y, text_width,
                      kFont) + 120;
  y = place_paragraph(surface, coin_judgement(test), kMargin, y, text_width, kFont);
  rules.hide_rest();
  bars.hide_rest();
  surface.set_inner_size(kWidth, single(y + kMargin));
}

}  // namespace hakohige

#include "stats/histogram.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/cell_value.h"
#include "core/double_text.h"
#include "stats/round_axis.h"

namespace hakohige {

namespace {

// A number as its 15-digit text form reads back.
double as_written(double value) { return read_double(number_text(value)).value_or(0); }

}  // namespace

double HistogramClasses::lower(long long i) const {
  return as_written(start_ + static_cast<double>(i) * width_);
}

// The class i with lower(i) <= value < lower(i + 1), counted on the grid
// without an upper bound; the quotient is off by one at most near an end.
long long HistogramClasses::index_near(double value) const {
  auto i = static_cast<long long>(std::floor((value - start_) / width_));
  while (value < lower(i)) --i;
  while (value >= lower(i + 1)) ++i;
  return i;
}

int HistogramClasses::class_of(double value) const {
  const long long i = index_near(value);
  return i < 0 ? 0 : (i >= count_ ? count_ - 1 : static_cast<int>(i));
}

std::vector<int> HistogramClasses::frequencies(std::span<const double> values) const {
  std::vector<int> counts(static_cast<std::size_t>(count_), 0);
  for (double v : values) ++counts[static_cast<std::size_t>(class_of(v))];
  return counts;
}

std::optional<HistogramClasses> histogram_classes(double width, double start, double minimum, double maximum) {
  if (!(width > 0) || !std::isfinite(width) || !std::isfinite(start)) return std::nullopt;
  if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum) return std::nullopt;
  // A width of ten units of the 15th digit at least: every end then
  // differs from the next, and a value's class is found in a step or two.
  const double magnitude = std::max({std::fabs(start), std::fabs(minimum), std::fabs(maximum)});
  if (width < magnitude * 1e-13) return std::nullopt;
  // Whole widths from the asked start to the minimum's class, and from
  // there to the maximum's; beyond the limit there is nothing to count.
  if (!(std::fabs((minimum - start) / width) < 1e15) || !((maximum - minimum) / width <= kMaxHistogramClasses)) {
    return std::nullopt;
  }

  const HistogramClasses grid(start, width);
  const long long first = grid.index_near(minimum);
  HistogramClasses classes(grid.lower(first), width);
  classes.moved_ = first != 0;
  const long long last = classes.index_near(maximum);
  if (last >= kMaxHistogramClasses) return std::nullopt;
  classes.count_ = static_cast<int>(last) + 1;
  for (int i = 0; i < classes.count_; ++i) {
    if (!(classes.lower(i) < classes.lower(i + 1))) return std::nullopt;
  }
  return classes;
}

}  // namespace hakohige

namespace hakohige {

std::optional<HistogramClasses> summary_classes(const Summaries& summaries, std::optional<double> width,
                                                std::optional<double> start) {
  bool any = false;
  double low = 0, high = 0;
  for (const SeriesSummary& summary : summaries) {
    if (!summary.has_values()) continue;
    const double a = summary.five.minimum.value, b = summary.five.maximum.value;
    low = any ? std::min(low, a) : a;
    high = any ? std::max(high, b) : b;
    any = true;
  }
  if (!any) return std::nullopt;
  // The grid through 0 is that of the multiples, and so is the one through
  // the round axis' bottom for its own step (a start near large values);
  // histogram_classes() moves the first class to the one that holds the
  // minimum.
  const RoundAxis axis = round_axis_of(summaries);
  if (start || width) return histogram_classes(width.value_or(axis.step()), start.value_or(0), low, high);
  return histogram_classes(axis.step(), axis.bottom(), low, high);
}

std::string relative_frequency_text(int count, int total) {
  if (total <= 0) return "0.00";
  const long long hundredths = (200LL * count + total) / (2LL * total);
  const std::string digits = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (digits.size() == 1 ? "0" : "") + digits;
}

}  // namespace hakohige

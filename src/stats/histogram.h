#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stats/summary.h"

namespace hakohige {

// Classes of one width, each holding its lower end and not its upper one
// (以上〜未満). The ends are kept as they are written, to 15 significant
// digits, so that a value on a printed end lies in the class that starts
// there: with width 0.1 from 0, the value 0.3 is in 「0.3以上0.4未満」.
class HistogramClasses {
 public:
  double start() const { return lower(0); }
  double width() const { return width_; }
  int count() const { return count_; }
  // The lower end of class i; lower(count()) is the upper end of the last.
  double lower(long long i) const;
  // The class of a value between start() and the upper end of the last class.
  int class_of(double value) const;
  // Whether the first class does not start where it was asked to (see below).
  bool start_moved() const { return moved_; }

  std::vector<int> frequencies(std::span<const double> values) const;

 private:
  friend std::optional<HistogramClasses> histogram_classes(double, double, double, double);
  HistogramClasses(double start, double width) : start_(start), width_(width) {}
  long long index_near(double value) const;
  double start_ = 0;
  double width_ = 1;
  int count_ = 0;
  bool moved_ = false;
};

// Far more classes than bars that a row could show apart.
inline constexpr int kMaxHistogramClasses = 100;

// The classes of that width on the grid through `start` that cover every
// value from minimum to maximum: the first is the class that holds the
// minimum (a start above the minimum moves down by whole widths, one far
// below moves up, so that no empty class leads), the last the one that
// holds the maximum (a class of its own when the maximum lies on an end).
// Nothing when the width is not a positive finite number, the start not
// finite, the width is too small for the ends of two classes to differ at
// 15 digits, or it takes more than kMaxHistogramClasses classes.
std::optional<HistogramClasses> histogram_classes(double width, double start, double minimum, double maximum);

// The classes of a histogram of every series of the summaries: of the
// width asked for, else the step of their round axis (round_axis_of()); from the start asked
// for, else from the multiple of the width at or below the smallest value
// (⌊min / w⌋ · w), so that a 10-point quiz's classes start at 0, not at -1.
// Nothing for no values or where histogram_classes() makes none.
std::optional<HistogramClasses> summary_classes(const Summaries& summaries, std::optional<double> width,
                                                std::optional<double> start);

// A relative frequency, count / total, to two places rounded half up on
// the exact quotient, as a frequency table writes it: "0.25", "0.07", "1.00".
std::string relative_frequency_text(int count, int total);

}  // namespace hakohige

#include "stats/round_axis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>

#include "stats/written_decimal.h"

namespace hakohige {

namespace {

constexpr std::array<int, 3> kMantissas = {1, 2, 5};
constexpr int kMaxIntervals = 10;
// Exponents whose powers of ten doubles hold exactly, so that a tick is
// one rounding of an exact product or quotient.
constexpr int kExactPower = 22;

double power_of_ten(int n) {
  double p = 1;
  for (int i = 0; i < std::abs(n) && i < 400; ++i) p *= 10;
  return p;
}

// j × mantissa × 10^exponent, the double nearest it wherever |j × mantissa|
// is below 2^53 and the power is exact; within an ulp or two elsewhere.
double multiple(std::int64_t j, int mantissa, int exponent) {
  const double digits = static_cast<double>(j) * mantissa;
  if (exponent >= 0) return digits * power_of_ten(std::min(exponent, kExactPower)) *
                            power_of_ten(std::max(exponent - kExactPower, 0));
  if (-exponent <= kExactPower) return digits / power_of_ten(-exponent);
  return digits / power_of_ten(kExactPower) / power_of_ten(-exponent - kExactPower);
}

struct Candidate {
  int mantissa, exponent;
};

// The first and last multiples of the step around the values, by the
// ticks as they will be drawn: a value on a tick is a tick.
bool place(RoundAxis& axis, double minimum, double maximum) {
  const double step = axis.step();
  const double low = std::floor(minimum / step), high = std::ceil(maximum / step);
  // Far from 0 on a step this small, the multiples are past an exact count.
  if (!(std::fabs(low) < 0x1p53 && std::fabs(high) < 0x1p53) || high - low > 4 * kMaxIntervals) return false;
  auto first = static_cast<std::int64_t>(low), last = static_cast<std::int64_t>(high);
  const auto tick = [&](std::int64_t j) { return multiple(j, axis.mantissa, axis.exponent); };
  while (tick(first + 1) <= minimum) ++first;
  while (tick(first) > minimum) --first;
  while (tick(last - 1) >= maximum) --last;
  while (tick(last) < maximum) ++last;
  if (last == first) ++last;
  if (last - first > kMaxIntervals || !std::isfinite(tick(first)) || !std::isfinite(tick(last))) return false;
  axis.first = first;
  axis.intervals = static_cast<int>(last - first);
  return true;
}

Candidate candidate_at(int index, int lowest_exponent) {
  return {kMantissas[static_cast<std::size_t>(index % 3)], lowest_exponent + index / 3};
}

// Two intervals each side of a value that all values share; from 0 when
// the value is positive and 0 lies within them.
RoundAxis around(double value) {
  RoundAxis axis;
  const double size = value == 0 ? 1 : std::fabs(value) / 2;
  const int exponent = static_cast<int>(std::floor(std::log10(size)));
  axis.mantissa = 1;
  axis.exponent = exponent;
  axis.first = static_cast<std::int64_t>(std::llround(value / axis.step())) - 2;
  if (value >= 0 && axis.first < 0) axis.first = 0;
  axis.intervals = 4;
  return axis;
}

// Four intervals at least, a step more below and above in turn, not below
// 0 for values from 0 up.
void widen_to_four(RoundAxis& axis, double minimum) {
  for (bool below = true; axis.intervals < 4; below = !below) {
    if (below && (minimum < 0 || axis.first > 0)) --axis.first;
    ++axis.intervals;
  }
}

// The places after the point that the values are written with, 0 for
// whole numbers (and for those written as 1E20).
int written_places(std::span<const double> values) {
  int places = 0;
  for (const double v : values) {
    if (const std::optional<WrittenDecimal> w = written_decimal(v)) places = std::max(places, w->decimals);
  }
  return places;
}

}  // namespace

RoundAxis round_axis_of(const Summaries& summaries) {
  bool any = false;
  double low = 0, high = 0;
  int places = 0;
  for (const SeriesSummary& summary : summaries) {
    if (!summary.has_values()) continue;
    const double a = summary.five.minimum.value, b = summary.five.maximum.value;
    low = any ? std::min(low, a) : a;
    high = any ? std::max(high, b) : b;
    places = std::max(places, written_places(summary.sorted));
    any = true;
  }
  return any ? round_axis(low, high, -places) : RoundAxis{0, 10, 1, 0};
}

AxisChoice axis_choice(const RoundAxis& axis) {
  return {axis.top(), axis.bottom(), axis.step(), axis.intervals, 0};
}

RoundAxis scale_ticks(double largest, int most_intervals, bool whole) {
  RoundAxis axis{0, 1, 1, 0};
  if (!(largest > 0) || !std::isfinite(largest) || most_intervals < 1) return axis;
  const int lowest = static_cast<int>(std::floor(std::log10(largest / most_intervals)));
  for (int i = 0; i < 3 * 4; ++i) {
    const Candidate c = candidate_at(i, lowest);
    axis.mantissa = c.mantissa;
    axis.exponent = c.exponent;
    if (whole && c.exponent < 0) continue;
    // By the ticks as drawn: 0.3 on a step of 0.1 is the third tick.
    auto count = static_cast<std::int64_t>(std::floor(largest / axis.step()));
    while (count > 0 && axis.tick(static_cast<int>(count)) > largest) --count;
    while (axis.tick(static_cast<int>(count) + 1) <= largest) ++count;
    if (count <= most_intervals) {
      axis.intervals = std::max(1, static_cast<int>(count));
      return axis;
    }
  }
  return axis;
}

double RoundAxis::step() const { return multiple(1, mantissa, exponent); }

double RoundAxis::tick(int i) const { return multiple(first + i, mantissa, exponent); }

RoundAxis round_axis(double minimum, double maximum, int finest_exponent) {
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) return RoundAxis{0, 10, 1, 0};
  if (minimum > maximum) std::swap(minimum, maximum);
  const double range = maximum - minimum;
  if (range == 0) {
    const RoundAxis axis = around(minimum);
    if (std::isfinite(axis.bottom()) && std::isfinite(axis.top()) && axis.top() > axis.bottom()) return axis;
    return RoundAxis{0, 10, 1, 0};
  }
  // From a step a hundredth of the range or less, upwards: the first that
  // takes 10 intervals or fewer takes at least 4, since the one before it
  // needed 11 and the steps grow by 2.5 at most.
  const double span = std::isfinite(range) ? range : maximum / 2 - minimum / 2;
  const int lowest = static_cast<int>(std::floor(std::log10(span))) - 2;
  for (int i = 0; i < 3 * 40; ++i) {
    const Candidate c = candidate_at(i, std::max(lowest, finest_exponent));
    RoundAxis axis;
    axis.mantissa = c.mantissa;
    axis.exponent = c.exponent;
    if (std::isfinite(axis.step()) && place(axis, minimum, maximum)) {
      if (lowest < finest_exponent) widen_to_four(axis, minimum);
      return axis;
    }
    if (!std::isfinite(axis.step() * kMaxIntervals)) break;
  }
  // Near the largest double no round step keeps both end ticks finite: ten
  // intervals of the largest round step whose ticks stay finite, from 0 or
  // from the smallest value's multiple.
  RoundAxis axis{0, kMaxIntervals, 1, 307};
  for (const int m : {5, 2, 1}) {
    axis.mantissa = m;
    axis.first = static_cast<std::int64_t>(std::floor(minimum / axis.step()));
    const std::int64_t last = static_cast<std::int64_t>(std::ceil(maximum / axis.step()));
    axis.intervals = static_cast<int>(std::clamp<std::int64_t>(last - axis.first, 1, kMaxIntervals));
    if (std::isfinite(axis.bottom()) && std::isfinite(axis.top())) return axis;
  }
  return RoundAxis{0, 10, 1, 0};
}

}  // namespace hakohige

#include "stats/correlation.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>

#include "stats/dispersion.h"
#include "stats/exact_integer.h"

namespace hakohige {

namespace {

constexpr std::size_t kNamedCells = 3;
// Below this many bits a product of two stays inside ExactInteger with
// room for the division.
constexpr int kRoomBits = ExactInteger::kBits - 4;

std::string cell_name(int column, int row) {
  std::string name(1, static_cast<char>('B' + column));
  return name + std::to_string(row);
}

// 「B12、B13 に対応する C12、C13 がないため、2 組を除きました」; more than
// kNamedCells are named by the first ones.
std::string left_out_note(const std::vector<int>& rows, int has, int lacks) {
  std::string having, lacking;
  for (std::size_t i = 0; i < rows.size() && i < kNamedCells; ++i) {
    if (i > 0) having += "、", lacking += "、";
    having += cell_name(has, rows[i]);
    lacking += cell_name(lacks, rows[i]);
  }
  // 「B3、B6、B7 などに対応する C3、C6、C7 などがないため」
  const bool more = rows.size() > kNamedCells;
  return having + (more ? " などに対応する " : " に対応する ") + lacking + (more ? " などがないため、" : " がないため、") +
         std::to_string(rows.size()) + " 組を除きました";
}

// The sums of the pairs on their scales: x_i = X_i / ux, y_i = Y_i / uy.
struct ScaledSums {
  ExactInteger n, sx, sy, sxx, syy, sxy;
  ExactInteger ux, uy;
  // n Σ(x − x̄)² and the like, times the units' squares: n ΣX² − (ΣX)².
  ExactInteger nxx() const;
  ExactInteger nyy() const;
  ExactInteger nxy() const;
};

// A product of two that may be negative, taken on their magnitudes: the
// wide multiplication is quick only for values that are not negative.
ExactInteger product(const ExactInteger& a, const ExactInteger& b) {
  const ExactInteger p = a.magnitude() * b.magnitude();
  return a.is_negative() != b.is_negative() ? -p : p;
}

// 128 bits, for the sums of products of values below 2^31.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 WideMagnitude;

ExactInteger exact_of(Wide v) {
  const WideMagnitude m = v < 0 ? -static_cast<WideMagnitude>(v) : static_cast<WideMagnitude>(v);
  const ExactInteger e = ExactInteger::of_unsigned(static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m));
  return v < 0 ? -e : e;
}

ScaledSums scaled_sums(const CommonDecimals& x, const CommonDecimals& y) {
  ScaledSums s;
  s.n = static_cast<std::int64_t>(x.scaled.size());
  s.ux = x.unit();
  s.uy = y.unit();
  if (x.narrow && y.narrow) {
    // Below 2^31 each: the sums fit 64 bits, those of products 128.
    std::int64_t sx = 0, sy = 0;
    Wide sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < x.narrow->size(); ++i) {
      const std::int64_t a = (*x.narrow)[i], b = (*y.narrow)[i];
      sx += a;
      sy += b;
      sxx += static_cast<Wide>(a * a);
      syy += static_cast<Wide>(b * b);
      sxy += static_cast<Wide>(a * b);
    }
    s.sx = sx, s.sy = sy, s.sxx = exact_of(sxx), s.syy = exact_of(syy), s.sxy = exact_of(sxy);
    return s;
  }
  for (std::size_t i = 0; i < x.scaled.size(); ++i) {
    const ExactInteger& a = x.scaled[i];
    const ExactInteger& b = y.scaled[i];
    s.sx += a;
    s.sy += b;
    s.sxx += product(a, a);
    s.syy += product(b, b);
    s.sxy += product(a, b);
  }
  return s;
}

ExactInteger ScaledSums::nxx() const { return n * sxx - product(sx, sx); }
ExactInteger ScaledSums::nyy() const { return n * syy - product(sy, sy); }
ExactInteger ScaledSums::nxy() const { return product(n, sxy) - product(sx, sy); }

// Whether r, the root of num / den (both positive), lies above, on or
// below the midpoint between the positive double d and the next one up.
// d is f × 2^e with f in [1/2, 1), C = f × 2^53 a whole number, so the
// midpoint is (2C + 1) × 2^(e − 54) and r compares with it as
// num × 2^(108 − 2e) with den × (2C + 1)². None where that leaves the width.
std::optional<std::strong_ordering> against_midpoint(const ExactInteger& num, const ExactInteger& den, double d) {
  int e = 0;
  const double f = std::frexp(d, &e);
  const auto c = static_cast<std::int64_t>(std::ldexp(f, 53));
  const int shift = 108 - 2 * e;
  if (shift < 0 || num.bit_length() + shift > kRoomBits || den.bit_length() + 110 > kRoomBits) return std::nullopt;
  const ExactInteger m = 2 * ExactInteger(c) + 1;
  return num.shifted_left(shift) <=> den * (m * m);
}

bool even_mantissa(double d) {
  int e = 0;
  return (static_cast<std::int64_t>(std::ldexp(std::frexp(d, &e), 53)) & 1) == 0;
}

// The magnitude of r, the root of num / den: the root of the double nearest
// the quotient is within one unit in the last place of it (the quotient is
// rounded by half a unit, which the root halves, and the root by half a
// unit more); the comparisons with the midpoints on either side then pick
// the double nearest r itself.
double root_of_quotient(const ExactInteger& num, const ExactInteger& den) {
  double r = std::sqrt(nearest_double(num, den));
  if (r == 0) return r;
  if (const auto above = against_midpoint(num, den, r)) {
    const double up = std::nextafter(r, 2.0);
    if (*above > 0 || (*above == 0 && even_mantissa(up))) return up;
  }
  const double down = std::nextafter(r, 0.0);
  if (const auto above = against_midpoint(num, den, down)) {
    if (*above < 0 || (*above == 0 && even_mantissa(down))) return down;
  }
  return r;
}

// r from the scaled sums: (n ΣXY − ΣXΣY)² / ((n ΣX² − (ΣX)²)(n ΣY² − (ΣY)²))
// is r² whatever the scales; none where a spread is 0.
std::optional<double> exact_correlation(const ScaledSums& s) {
  const ExactInteger xx = s.nxx(), yy = s.nyy(), xy = s.nxy();
  if (xx.is_zero() || yy.is_zero()) return std::nullopt;
  const ExactInteger m = xy.magnitude();
  const double sign = xy.is_negative() ? -1 : 1;
  if (2 * m.bit_length() <= kRoomBits && xx.bit_length() + yy.bit_length() <= kRoomBits) {
    return sign * root_of_quotient(m * m, xx * yy);  // xx and yy are not negative
  }
  // Sums too wide to square: the quotient of the nearest doubles, a few
  // units in the last place off at most.
  const double r = nearest_double(xy, 1) / (std::sqrt(nearest_double(xx, 1)) * std::sqrt(nearest_double(yy, 1)));
  return std::clamp(r, -1.0, 1.0);
}

PairStatistics exact_statistics(const CommonDecimals& x, const CommonDecimals& y) {
  const ScaledSums s = scaled_sums(x, y);
  PairStatistics p;
  p.count = static_cast<int>(x.scaled.size());
  const ExactInteger nux = s.n * s.ux, nuy = s.n * s.uy;
  p.mean_x = computed({s.sx, nux});
  p.mean_y = computed({s.sy, nuy});
  p.variance_x = computed({s.nxx(), nux * nux});
  p.variance_y = computed({s.nyy(), nuy * nuy});
  p.sd_x = {std::sqrt(p.variance_x.value), std::nullopt};
  p.sd_y = {std::sqrt(p.variance_y.value), std::nullopt};
  p.covariance = computed({s.nxy(), nux * nuy});
  p.correlation = exact_correlation(s);
  return p;
}

// Values past one scale: in doubles, from the means as dispersion_of()
// takes them.
PairStatistics double_statistics(std::span<const double> x, std::span<const double> y) {
  const Dispersion dx = dispersion_of(x), dy = dispersion_of(y);
  PairStatistics p;
  p.count = static_cast<int>(x.size());
  p.mean_x = dx.mean;
  p.mean_y = dy.mean;
  p.variance_x = dx.variance;
  p.variance_y = dy.variance;
  p.sd_x = dx.standard_deviation;
  p.sd_y = dy.standard_deviation;
  double sum = 0;
  for (std::size_t i = 0; i < x.size(); ++i) sum += (x[i] - dx.mean.value) * (y[i] - dy.mean.value);
  p.covariance = {sum / static_cast<double>(x.size()), std::nullopt};
  if (p.sd_x.value > 0 && p.sd_y.value > 0) {
    p.correlation = std::clamp(p.covariance.value / (p.sd_x.value * p.sd_y.value), -1.0, 1.0);
  }
  return p;
}

Computed plain(double v) { return {v, std::nullopt}; }

}  // namespace

PairedValues pair_by_row(const Series& x, const Series& y) {
  PairedValues pairs;
  std::size_t i = 0, j = 0;
  const auto xs = x.values.size(), ys = y.values.size();
  while (i < xs || j < ys) {
    const bool x_left = i < xs, y_left = j < ys;
    if (x_left && y_left && x.rows[i] == y.rows[j]) {
      pairs.x.push_back(x.values[i]);
      pairs.y.push_back(y.values[j]);
      pairs.rows.push_back(x.rows[i]);
      ++i, ++j;
    } else if (x_left && (!y_left || x.rows[i] < y.rows[j])) {
      pairs.x_only.push_back(x.rows[i++]);
    } else {
      pairs.y_only.push_back(y.rows[j++]);
    }
  }
  return pairs;
}

std::vector<std::string> left_out_notes(const PairedValues& pairs, int x_column, int y_column) {
  std::vector<std::string> notes;
  if (!pairs.x_only.empty()) notes.push_back(left_out_note(pairs.x_only, x_column, y_column));
  if (!pairs.y_only.empty()) notes.push_back(left_out_note(pairs.y_only, y_column, x_column));
  return notes;
}

PairStatistics pair_statistics(std::span<const double> x, std::span<const double> y) {
  if (x.empty() || x.size() != y.size()) return {};
  const std::optional<CommonDecimals> cx = common_decimals(x), cy = common_decimals(y);
  if (cx && cy) return exact_statistics(*cx, *cy);
  return double_statistics(x, y);
}

DeviationTable deviation_table(std::span<const double> x, std::span<const double> y) {
  DeviationTable table;
  if (x.empty() || x.size() != y.size()) return table;
  const std::optional<CommonDecimals> cx = common_decimals(x), cy = common_decimals(y);
  if (cx && cy) {
    // x_i − x̄ is (n X_i − ΣX) / (n ux): every entry a fraction over n ux, n uy or their products.
    const ScaledSums s = scaled_sums(*cx, *cy);
    const ExactInteger nux = s.n * s.ux, nuy = s.n * s.uy;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const ExactInteger a = product(s.n, cx->scaled[i]) - s.sx, b = product(s.n, cy->scaled[i]) - s.sy;
      table.rows.push_back({plain(x[i]), plain(y[i]), computed({a, nux}), computed({b, nuy}),
                            computed({product(a, a), nux * nux}), computed({product(b, b), nuy * nuy}),
                            computed({product(a, b), nux * nuy})});
    }
    table.sums = {computed({s.sx, s.ux}), computed({s.sy, s.uy}), computed({0, 1}), computed({0, 1}),
                  computed({s.nxx(), nux * s.ux}), computed({s.nyy(), nuy * s.uy}), computed({s.nxy(), nux * s.uy})};
    table.means = {computed({s.sx, nux}), computed({s.sy, nuy}), computed({0, 1}), computed({0, 1}),
                   computed({s.nxx(), nux * nux}), computed({s.nyy(), nuy * nuy}), computed({s.nxy(), nux * nuy})};
    return table;
  }
  const PairStatistics p = double_statistics(x, y);
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double a = x[i] - p.mean_x.value, b = y[i] - p.mean_y.value;
    table.rows.push_back({plain(x[i]), plain(y[i]), plain(a), plain(b), plain(a * a), plain(b * b), plain(a * b)});
    sx += x[i], sy += y[i], sxx += a * a, syy += b * b, sxy += a * b;
  }
  table.sums = {plain(sx), plain(sy), plain(0), plain(0), plain(sxx), plain(syy), plain(sxy)};
  table.means = {p.mean_x, p.mean_y, plain(0), plain(0), p.variance_x, p.variance_y, p.covariance};
  return table;
}

}  // namespace hakohige

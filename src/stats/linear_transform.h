#pragma once

// 変量の変換: u = a x + b, applied to a series before it is summarised, so
// that every view and output shows the transformed data as it shows any.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "stats/written_decimal.h"

namespace hakohige {

struct LinearTransform {
  double a = 1, b = 0;
  bool identity() const { return a == 1 && b == 0; }
  bool operator==(const LinearTransform&) const = default;
};

// a x + b on the decimals as written, the double nearest it: 0.1 × 3 + 0.2
// is 0.5, not the 0.5000000000000001 of doubles; in doubles where the
// three do not fit one scale.
Computed transformed_value(double x, const LinearTransform& t);

// The series of that column with each value transformed (and its cells,
// where they hold numbers), its rows kept; the rest of the data as it was.
struct SeriesTransform {
  int column = 0;
  LinearTransform transform;
};
DataSet transformed_data(const DataSet& data, std::span<const SeriesTransform> transforms);

// The transform as a textbook writes it, for the series named: 「u = 2x + 3」,
// 「u = −x + 100」, 「u = 0.5x − 1」 (variable x named by `x`, u by `u`).
std::string transform_text(const LinearTransform& t, const std::string& u, const std::string& x);

// What a and b typed into two entries read as: empty asks for a = 1, b = 0;
// otherwise a number (typed_number()). The problem says which entry cannot
// be read and what to type; empty when both can.
struct TransformEntries {
  std::optional<LinearTransform> transform;  // none while both are empty
  std::string problem;
};
TransformEntries read_transform_entries(std::string_view a, std::string_view b);

}  // namespace hakohige

#include "stats/linear_transform.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/typed_entry.h"

namespace hakohige {

Computed transformed_value(double x, const LinearTransform& t) {
  // a = A / u, x = X / u, b = B / u: a x + b = (A X + B u) / u².
  if (const std::optional<FewDecimals<3>> d = few_decimals(std::array{t.a, x, t.b})) {
    const ExactInteger& unit = d->unit();
    return computed({d->scaled[0] * d->scaled[1] + d->scaled[2] * unit, unit * unit});
  }
  return {t.a * x + t.b, std::nullopt};
}

DataSet transformed_data(const DataSet& data, std::span<const SeriesTransform> transforms) {
  DataSet out = data;
  for (const SeriesTransform& st : transforms) {
    for (Series& series : out.series) {
      if (series.column != st.column || st.transform.identity()) continue;
      for (double& v : series.values) v = transformed_value(v, st.transform).value;
      for (CellValue& cell : series.cells) {
        if (cell.kind == CellValue::Kind::Number) cell.number = transformed_value(cell.number, st.transform).value;
      }
    }
  }
  return out;
}

std::string transform_text(const LinearTransform& t, const std::string& u, const std::string& x) {
  std::string text = u + " = ";
  if (t.a == -1) {
    text += "−";
  } else if (t.a != 1) {
    text += t.a < 0 ? "−" + number_text(-t.a) : number_text(t.a);
  }
  text += x;
  if (t.b > 0) text += " + " + number_text(t.b);
  if (t.b < 0) text += " − " + number_text(-t.b);
  return text;
}

TransformEntries read_transform_entries(std::string_view a, std::string_view b) {
  if (typed_nothing(a) && typed_nothing(b)) return {};
  LinearTransform t;
  if (!typed_nothing(a)) {
    const std::optional<double> read = typed_number(a);
    if (!read) return {std::nullopt, "変換の a「" + std::string(a) + "」は使えません。数を入れてください（空にすると 1）。"};
    t.a = *read;
  }
  if (!typed_nothing(b)) {
    const std::optional<double> read = typed_number(b);
    if (!read) return {std::nullopt, "変換の b「" + std::string(b) + "」は使えません。数を入れてください（空にすると 0）。"};
    t.b = *read;
  }
  return {t, {}};
}

}  // namespace hakohige

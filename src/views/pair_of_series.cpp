/*
 * Pairs two columns row by row, applies the typed transforms and collects the notes that go with
 * the pair. pair_of_series() fills the columns and transforms first, because caption() reads them
 * when the notes are written.
 */
#include "views/pair_of_series.h"

#include "figures/figure_layout.h"

namespace hakohige {

namespace {

std::vector<double> transformed(std::vector<double> values, const std::optional<LinearTransform>& t) {
  if (!t) return values;
  for (double& v : values) v = transformed_value(v, *t).value;
  return values;
}

}  // namespace

std::string SeriesPair::caption(bool of_x, const CellValue& unit) const {
  const Series* series = of_x ? x : y;
  const std::optional<LinearTransform>& t = of_x ? x_transform : y_transform;
  std::string name = series != nullptr ? text_form(series->name) : std::string();
  // A transformed axis has no unit: a x + b need not be in the series' unit.
  if (t) return transform_text(*t, of_x ? "u" : "v", of_x ? "x" : "y") + (of_x ? "（x：" : "（y：") + name + "）";
  return name + unit_text(unit);
}

SeriesPair pair_of_series(const DataSet& data, int x_column, int y_column,
                          const std::optional<LinearTransform>& x_transform,
                          const std::optional<LinearTransform>& y_transform) {
  SeriesPair pair;
  pair.x = data.column(x_column);
  pair.y = data.column(y_column);
  pair.x_transform = x_transform;
  pair.y_transform = y_transform;
  // With a column missing, the pair goes back without values or notes; caption() copes with the
  // null series by using an empty name.
  if (pair.x == nullptr || pair.y == nullptr) return pair;
  // Rows are paired on the values as read, and only then transformed, so a transform has no say in
  // which rows are left out.
  pair.pairs = pair_by_row(*pair.x, *pair.y);
  pair.pairs.x = transformed(std::move(pair.pairs.x), x_transform);
  pair.pairs.y = transformed(std::move(pair.pairs.y), y_transform);
  // The empty unit does no harm, as a transformed caption does not use it.
  if (x_transform) pair.notes.push_back("横軸は " + pair.caption(true, {}));
  if (y_transform) pair.notes.push_back("縦軸は " + pair.caption(false, {}));
  for (std::string& note : left_out_notes(pair.pairs, x_column, y_column)) pair.notes.push_back(std::move(note));
  return pair;
}

}  // namespace hakohige

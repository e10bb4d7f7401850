#pragma once

// What the views of two variables share: the pair of series they show,
// transformed as typed and read row by row.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_set.h"
#include "stats/correlation.h"
#include "stats/linear_transform.h"

namespace hakohige {

// The pair a view shows: x and y, each as read or as its transform, the
// pairs of their rows and what was left out.
struct SeriesPair {
  const Series* x = nullptr;  // in the data shown; null when the data has no such column
  const Series* y = nullptr;
  std::optional<LinearTransform> x_transform, y_transform;
  PairedValues pairs;     // the values transformed where a transform is typed
  std::vector<std::string> notes;  // the transforms, then the rows left out

  // The axis' caption: the series' name, transformed as 「u = 2x + 3」, and the unit.
  std::string caption(bool of_x, const CellValue& unit) const;
};

// The pair of those columns of the data, transformed as the entries say.
SeriesPair pair_of_series(const DataSet& data, int x_column, int y_column,
                          const std::optional<LinearTransform>& x_transform = std::nullopt,
                          const std::optional<LinearTransform>& y_transform = std::nullopt);

}  // namespace hakohige

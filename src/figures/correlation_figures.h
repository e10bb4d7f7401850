#pragma once

// The tables of two variables: how r is found for one pair, and r for
// every two series.

#include <optional>
#include <string>
#include <vector>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "stats/pair_results.h"
#include "stats/shown_digits.h"

namespace hakohige {

struct TextTablePicture {
  TextTablePicture();

  Surface surface;
  ElementArray<LineElement> Rules;

  PictureView view() const { return {&surface, {&Rules}}; }
};

// 「相関係数の求め方」: the table a student fills in, one row per pair (its
// number, x, y, x − x̄, y − ȳ, (x − x̄)², (y − ȳ)², (x − x̄)(y − ȳ)), then the
// sums and the means; under it s_x, s_y, s_xy and r = s_xy / (s_x s_y) as
// worked out from the means. Rounded by `digits`, a result keeps its
// computed form and adds the rounded one after 「≒」. The surface has a
// fixed width and grows with the rows.
void DrawCorrelationSteps(const std::string& title, const DeviationTable& table, const PairStatistics& statistics,
                          const std::vector<std::string>& notes, ShownDigits digits, TextTablePicture& picture);

// 「相関係数の一覧」: r of every two series as a square table, names along
// the top and down the side, each r rounded by `digits`, 「−」 where there
// is none; the pairs' counts as notes under it.
struct CorrelationMatrix {
  std::vector<std::string> names;
  std::vector<std::vector<std::optional<double>>> r;  // r[i][j], i and j among the names
  std::vector<std::string> notes;
};
void DrawCorrelationList(const CorrelationMatrix& matrix, ShownDigits digits, TextTablePicture& picture);

// The matrix's cells as texts, the names first: what the list copies as text.
std::vector<std::vector<std::string>> correlation_cells(const CorrelationMatrix& matrix, ShownDigits digits);

}  // namespace hakohige

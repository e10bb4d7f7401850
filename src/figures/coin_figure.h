#pragma once

#include <cstdint>
#include <optional>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "stats/unit_results.h"

namespace hakohige {

// 「仮説検定（コイン投げ）」: what was observed and assumed, a bar chart of
// how often each outcome came (the tail dark, the observed outcome marked),
// the table of the outcomes in the exam's form (表の回数, 度数, 相対度数),
// the simulated and the exact probability and the judgement. `seed` is
// none where the counts were given rather than simulated.
struct CoinPicture {
  CoinPicture();
  Surface surface;
  ElementArray<LineElement> Rules;  // the table's lines, the chart's axis and the observed outcome's line
  ElementArray<RectElement> Bars;
  PictureView view() const { return {&surface, {&Rules, &Bars}}; }
};
void DrawCoinTest(const CoinTest& test, std::optional<std::uint64_t> seed, CoinPicture& picture);

}  // namespace hakohige

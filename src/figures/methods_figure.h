#pragma once

#include <string>
#include <vector>

#include "canvas/picture_view.h"
#include "canvas/surface.h"
#include "core/cell_value.h"
#include "stats/unit_results.h"
#include "stats/shown_digits.h"

namespace hakohige {

// The ways of finding Q1 and Q3, as the figure names them, in its order.
inline constexpr const char* kQuartileMethodNames[] = {
    "教科書（データを半分に分けた中央値）", "表計算ソフトの QUARTILE・QUARTILE.INC", "表計算ソフトの QUARTILE.EXC",
    "テューキーのヒンジ"};

// For each way, a line that says how it finds them and when it gives the
// textbook's; then, for this count, which agree with the textbook.
std::vector<std::string> quartile_method_notes(int count);

// 「四分位数の求め方の違い」 of one series: a table of the four ways with
// their Q1 and Q3, then the notes. Where the way has no quartiles for this
// count (QUARTILE.EXC below three values) its cells say so.
struct MethodsPicture {
  MethodsPicture();
  Surface surface;
  ElementArray<LineElement> Rules;
  PictureView view() const { return {&surface, {&Rules}}; }
};
void DrawQuartileMethods(const CellValue& name, int count, const QuartileMethods& methods, ShownDigits digits,
                         MethodsPicture& picture);

}  // namespace hakohige

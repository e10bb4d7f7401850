#include "figures/methods_figure.h"

#include <algorithm>
#include <array>

#include "figures/placement.h"
#include "figures/text_table.h"
#include "figures/text_width.h"

namespace hakohige {

namespace {

using namespace teaching_page;

}  // namespace

std::vector<std::string> quartile_method_notes(int count) {
  std::vector<std::string> notes = {
      "教科書：値を小さい順に並べて前半と後半に分け（個数が奇数なら中央値はどちらにも入れない）、それぞれの中央値を"
      "第１四分位数・第３四分位数とする。",
      "QUARTILE・QUARTILE.INC：最小値を 0 %、最大値を 100 % の位置として、1 + (n − 1) × 1/4 番目と 1 + (n − 1) × "
      "3/4 番目の値をとる（番目が整数でなければ前後の値を比例配分する）。両端の値も位置に数えるので、教科書の値と同じか"
      "それより中央値に近い。個数が奇数のときはヒンジと同じ。",
      "QUARTILE.EXC：(n + 1) × 1/4 番目と (n + 1) × 3/4 番目の値をとる（比例配分は同じ）。個数が奇数のときは教科書と"
      "同じ、偶数のときは教科書より外側（最小値・最大値の側）になる。3 個より少ないと求められない。",
      "テューキーのヒンジ：個数が奇数なら中央値を前半と後半の両方に入れて、それぞれの中央値をとる。個数が偶数のときは"
      "教科書と同じ、奇数のときは教科書より中央値に近い。"};
  if (count <= 1) {
    notes.push_back("このデータは 1 個なので、どの求め方でも四分位数はその値です（QUARTILE.EXC は求められません）。");
    return notes;
  }
  const bool odd = count % 2 == 1;
  std::string agree = odd ? "QUARTILE.EXC" : "テューキーのヒンジ";
  if (count < 3) agree = "テューキーのヒンジ";
  notes.push_back("このデータは " + std::to_string(count) + " 個（" + (odd ? "奇数" : "偶数") +
                  "）なので、求め方の上では " + agree + " が教科書と同じになります" +
                  (odd ? "（QUARTILE.INC とヒンジは互いに同じ）。" : "。") + "並んだ値によっては、ほかの求め方の値も一致することがあります。");
  return notes;
}

MethodsPicture::MethodsPicture()
    : surface(kWidth, 0, single(kFont), Colour::rgb(255, 255, 255)), Rules(LineElement{0, 0, 0, 0, false}) {}

void DrawQuartileMethods(const CellValue& name, int count, const QuartileMethods& methods, ShownDigits digits,
                         MethodsPicture& picture) {
  Surface& surface = picture.surface;
  surface.Visible = true;
  surface.Cls();
  ElementSlots<LineElement> rules(picture.Rules);
  double y = kMargin;
  surface.FontSize = single(kTitleFont);
  print_at(surface, kMargin, y, "四分位数の求め方の違い　" + text_form(name) + "（" + std::to_string(count) + " 個）");
  if (!digits.as_computed()) {
    const std::string rounding = caption_of(digits);
    surface.FontSize = single(kFont);
    print_at(surface, kWidth - kMargin - estimated_text_width(rounding, kFont), y + 60, rounding);
  }
  y += line_height(kTitleFont) + 80;
  const std::array<const std::optional<QuartilePair>, 4> pairs = {methods.textbook, methods.inclusive,
                                                                  methods.exclusive, methods.hinges};
  TextTable table;
  table.headers = {"求め方", "第１四分位数", "第３四分位数"};
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i]) table.rows.push_back({kQuartileMethodNames[i], shown_number(pairs[i]->lower, digits), shown_number(pairs[i]->upper, digits)});
    else table.rows.push_back({kQuartileMethodNames[i], "求められない", "求められない"});
  }
  const TableCorner corner = place_table(surface, rules, table, kMargin, y, kFont);
  rules.hide_rest();
  y = corner.bottom + 200;
  for (const std::string& note : quartile_method_notes(count)) {
    y = place_paragraph(surface, note, kMargin, y, kWidth - 2 * kMargin, kFont) + 60;
  }
  surface.set_inner_size(single(std::max<double>(kWidth, corner.right + kMargin)), single(y + kMargin));
}

}  // namespace hakohige

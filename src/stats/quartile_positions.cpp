#include "stats/quartile_positions.h"

namespace hakohige {

namespace {

// The middle of a range: one position for an odd size, two for an even.
PositionRange middle_of(const PositionRange& range) {
  const int n = range.size();
  const int upper_middle = range.first + n / 2;
  return n % 2 == 0 ? PositionRange{upper_middle - 1, upper_middle} : PositionRange{upper_middle, upper_middle};
}

std::string position(int n) { return std::to_string(n) + "番目"; }

// 「3番目」, or 「2番目と3番目の平均」 for two positions.
std::string taken_from(const PositionRange& range) {
  if (range.size() == 1) return position(range.first);
  return position(range.first) + "と" + position(range.last) + "の平均";
}

// 「1〜4番目」, or 「1番目」 for a range of one.
std::string span_of(const PositionRange& range) {
  if (range.size() == 1) return position(range.first);
  return std::to_string(range.first) + "〜" + position(range.last);
}

std::string half_text(const char* which, const PositionRange& half, const PositionRange& quartile) {
  return which + std::to_string(half.size()) + "個（" + span_of(half) + "）の中央値は" + taken_from(quartile);
}

}  // namespace

QuartilePositions quartile_positions(int count) {
  QuartilePositions p;
  if (count <= 0) return p;
  p.count = count;
  p.median = middle_of({1, count});
  if (count == 1) {
    p.lower_quartile = p.upper_quartile = p.median;
    return p;
  }
  p.half = count / 2;  // (N - 1) / 2 for an odd N
  p.lower_half = {1, p.half};
  p.upper_half = {count - p.half + 1, count};
  p.lower_quartile = middle_of(p.lower_half);
  p.upper_quartile = middle_of(p.upper_half);
  return p;
}

std::string quartile_explanation(int count) {
  if (count <= 0) return "0個：値がないので、中央値も四分位数も求められない";
  const QuartilePositions p = quartile_positions(count);
  std::string text = std::to_string(count) + "個：中央値は" + taken_from(p.median);
  if (count == 1) return text + "。半分に分けられないので、第１四分位数も第３四分位数もこの値";
  if (count % 2 == 1) text += "（どちらの半分にも入れない）";
  text += "。";
  text += half_text("下位", p.lower_half, p.lower_quartile);
  text += "、";
  text += half_text("上位", p.upper_half, p.upper_quartile);
  return text;
}

}  // namespace hakohige

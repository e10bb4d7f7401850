#include "figures/quartile_figure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shown_elements.h"
#include "summarised.h"

namespace hakohige {
namespace {

// The steps of the first series.
void draw(const test_support::Summarised& s, QuartilePicture& picture, ShownDigits digits = {}) {
  DrawQuartileSteps(s.data.series.at(0), s.summaries.at(0), digits, picture);
}

using test_support::expect_line;
using test_support::shown;

std::vector<double> one_to(int n) {
  std::vector<double> values;
  for (int i = n; i >= 1; --i) values.push_back(i);
  return values;
}

void expect_rect(const RectElement& r, float left, float top, float width, float height) {
  EXPECT_EQ(r.Left, left);
  EXPECT_EQ(r.Top, top);
  EXPECT_EQ(r.Width, width);
  EXPECT_EQ(r.Height, height);
  EXPECT_FALSE(r.Opaque);  // the value inside shows
}

// Nine values in cells of 1250 twips (twelve to a row) from x = 300; the
// row of values starts at y = 3247.5, under the title, three lines of
// explanation and three of computation.
TEST(QuartileFigure, NineValuesWorkedExample) {
  const auto state = test_support::summarised({90, 10, 80, 20, 70, 30, 60, 40, 50});
  QuartilePicture picture;
  draw(state, picture);

  std::vector<PrintedText> head(picture.surface.texts().begin(), picture.surface.texts().begin() + 7);
  EXPECT_EQ(head, (std::vector<PrintedText>{
                      {300, 300, 14.25f, "A：9個の値を小さい順に並べて、四分位数を求める"},
                      {300, 807.5f, 12, "データの大きさは9。中央値は5番目の値（中央値はどちらの半分にも含めない）。"},
                      {300, 1167.5f, 12, "1〜4番目の下位4個の中央値（第１四分位数）は2番目と3番目の値の平均。"},
                      {300, 1527.5f, 12, "6〜9番目の上位4個の中央値（第３四分位数）は7番目と8番目の値の平均。"},
                      {300, 1967.5f, 12, "中央値 ＝ 5番目 ＝ 50"},
                      {300, 2327.5f, 12, "第１四分位数 ＝ (2番目 + 3番目) ÷ 2 ＝ (20 + 30) ÷ 2 ＝ 25"},
                      {300, 2687.5f, 12, "第３四分位数 ＝ (7番目 + 8番目) ÷ 2 ＝ (70 + 80) ÷ 2 ＝ 75"},
                  }));
  // Position and value of the fifth cell, centred on x = 5925.
  const auto& texts = picture.surface.texts();
  const float row = 3247.5f;
  EXPECT_EQ(texts[7 + 2 * 4], (PrintedText{5925 - 58.5f, row + 440, 9, "5"}));
  EXPECT_EQ(texts[7 + 2 * 4 + 1], (PrintedText{5925 - 156, row + 680, 12, "50"}));

  const auto marks = shown(picture.Marks);
  ASSERT_EQ(marks.size(), 3u);
  expect_rect(marks[0], 5340, row + 650, 1170, 360);  // the median, the fifth
  expect_rect(marks[1], 1660, row + 667.5f, 2280, 325);  // the second and third, inside their cells
  expect_rect(marks[2], 7910, row + 667.5f, 2280, 325);
  EXPECT_EQ(texts[7 + 18], (PrintedText{5655, row, 9, "中央値"}));

  // The halves bracketed below, the median's cell left out.
  const auto brackets = shown(picture.Brackets);
  ASSERT_EQ(brackets.size(), 6u);
  expect_line(brackets[0], 360, row + 1120, 5240, row + 1120);
  expect_line(brackets[1], 360, row + 1120, 360, row + 1050);
  expect_line(brackets[2], 5240, row + 1120, 5240, row + 1050);
  expect_line(brackets[3], 6610, row + 1120, 11490, row + 1120);
  EXPECT_EQ(texts.back(), (PrintedText{6610, row + 1160, 9, "上位4個"}));
  EXPECT_EQ(picture.surface.ScaleWidth(), 15600);
  EXPECT_EQ(picture.surface.ScaleHeight(), row + 1500 + 300);
}

// Rows of twelve: marks and brackets break where the rows do, a bracket
// open at the break.
TEST(QuartileFigure, MarksAndBracketsAcrossRows) {
  struct Case {
    int n;
    std::size_t marks, brackets;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1, 2, 0},   // its own median and quartiles, no halves
      {2, 3, 6},
      {12, 3, 6},  // twelve in one row
      {24, 4, 6},  // the median's two values, 12 and 13, in two rows
      {27, 3, 8},  // the halves 1 to 13 and 15 to 27 in two rows each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const auto state = test_support::summarised(one_to(c.n));
    QuartilePicture picture;
    draw(state, picture);
    EXPECT_EQ(shown(picture.Marks).size(), c.marks);
    EXPECT_EQ(shown(picture.Brackets).size(), c.brackets);
    // Drawn again on a picture that held a longer series, nothing of it stays.
    const auto longer = test_support::summarised(one_to(500));
    QuartilePicture reused;
    draw(longer, reused);
    draw(state, reused);
    EXPECT_EQ(shown(reused.Marks).size(), c.marks);
    EXPECT_EQ(shown(reused.Brackets).size(), c.brackets);
    EXPECT_EQ(reused.surface.texts(), picture.surface.texts());
    EXPECT_EQ(reused.surface.ScaleHeight(), picture.surface.ScaleHeight());
  }

  const auto state = test_support::summarised(one_to(27));
  QuartilePicture picture;
  draw(state, picture);
  const auto brackets = shown(picture.Brackets);
  const float row0 = 3247.5f, row1 = row0 + 1500;
  expect_line(brackets[0], 360, row0 + 1120, 15240, row0 + 1120);  // 1 to 12, no end on the right
  expect_line(brackets[1], 360, row0 + 1120, 360, row0 + 1050);
  expect_line(brackets[2], 360, row1 + 1120, 1490, row1 + 1120);  // 13, its end on the right
  expect_line(brackets[3], 1490, row1 + 1120, 1490, row1 + 1050);

  const auto one = test_support::summarised({5});
  draw(one, picture);
  EXPECT_EQ(picture.surface.texts()[0].Text, "A：1個の値を小さい順に並べて、四分位数を求める");
  EXPECT_EQ(picture.surface.texts()[1].Text, "データの大きさは1。中央値は1番目の値。");
  EXPECT_EQ(picture.surface.texts()[2].Text, "半分に分けられないので、第１四分位数も第３四分位数もこの値とする。");
  EXPECT_EQ(picture.surface.texts().back().Text, "第１・第３四分位数");
  const auto none = test_support::summarised({});
  draw(none, picture);
  EXPECT_EQ(picture.surface.texts()[0].Text, "A：値がありません");

  const auto big = test_support::summarised(one_to(500));
  draw(big, picture);
  EXPECT_EQ(picture.surface.ScaleHeight(), row0 + 42 * 1500 + 300);  // 500 in rows of twelve
}

// Rounded, a result the rounding changes keeps its computed form before
// 「≒」; one it does not shows in the places asked for.
TEST(QuartileFigure, ResultsRoundedAsTheDigitsSay) {
  const auto state = test_support::summarised({7.6, 7.8, 7.9, 9.3});
  QuartilePicture picture;
  draw(state, picture, {1});
  const auto& texts = picture.surface.texts();
  EXPECT_EQ(texts[4].Text, "中央値 ＝ (2番目 + 3番目) ÷ 2 ＝ (7.8 + 7.9) ÷ 2 ＝ 7.85 ≒ 7.9");
  EXPECT_EQ(texts[5].Text, "第１四分位数 ＝ (1番目 + 2番目) ÷ 2 ＝ (7.6 + 7.8) ÷ 2 ＝ 7.7");
  draw(state, picture, {2});
  EXPECT_EQ(texts[5].Text, "第１四分位数 ＝ (1番目 + 2番目) ÷ 2 ＝ (7.6 + 7.8) ÷ 2 ＝ 7.70");
}

}  // namespace
}  // namespace hakohige

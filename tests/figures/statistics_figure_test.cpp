#include "figures/statistics_figure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shown_elements.h"
#include "summarised.h"

namespace hakohige {
namespace {

using test_support::load_series;

test_support::Summarised summarised(int series, const std::vector<double>& values) {
  DataSet data;
  for (int k = 0; k < series; ++k) load_series(data, k, test_support::series_name(k), values);
  return test_support::summarised_data(std::move(data));
}

void draw(const test_support::Summarised& s, StatisticsPicture& picture, ShownDigits digits = {}) {
  DrawStatisticsTable(s.data, test_support::statistics_of(s), digits, picture);
}

std::vector<std::string> texts_in_row(const StatisticsPicture& picture, float y) {
  std::vector<std::string> found;
  for (const PrintedText& t : picture.surface.texts()) {
    if (t.Y == y) found.push_back(t.Text);
  }
  return found;
}

// Fifteen-digit means and spreads fill the width at 12.25 points (14.25 is
// too large): rows of 441 twips from y = 542, texts 98 below a row's top.
TEST(StatisticsFigure, OneRowPerSeriesUnderTheHeaders) {
  auto state = summarised(2, {1, 2, 4});
  state.data.unit = CellValue::of_text("点");
  StatisticsPicture picture;
  draw(state, picture);

  EXPECT_EQ(picture.surface.texts().front(), (PrintedText{150, 150, 12.25f, "(点)"}));
  EXPECT_EQ(texts_in_row(picture, 640),
            (std::vector<std::string>{"系列名", "個数", "平均値", "分散", "標準偏差", "最小値", "第１四分位数", "中央値",
                                      "第３四分位数", "最大値", "範囲", "四分位範囲", "四分位偏差", "外れ値"}));
  EXPECT_EQ(texts_in_row(picture, 640 + 441),
            (std::vector<std::string>{"S0", "3", "2.33333333333333", "1.55555555555556", "1.24721912892465", "1", "1", "2",
                                      "4", "4", "3", "3", "1.5", "なし"}));
  EXPECT_EQ(texts_in_row(picture, 640 + 2 * 441).front(), "S1");

  // Four lines across (the header's lower one thicker), fifteen down, all
  // within the fixed width.
  std::vector<LineElement> across, down;
  for (const LineElement& line : test_support::shown(picture.Rules)) (line.Y1 == line.Y2 ? across : down).push_back(line);
  ASSERT_EQ(across.size(), 4u);
  ASSERT_EQ(down.size(), 15u);
  for (std::size_t r = 0; r < across.size(); ++r) {
    EXPECT_EQ(across[r].Y1, 542 + 441 * static_cast<float>(r));
    EXPECT_EQ(across[r].BorderWidth, r == 1 ? 2 : 1);
    EXPECT_EQ(across[r].X1, 150);
    EXPECT_EQ(across[r].X2, 20010);
  }
  EXPECT_EQ(down.front().X1, 150);
  EXPECT_EQ(down.back().X1, 20010);
  for (const LineElement& line : down) {
    EXPECT_EQ(line.Y1, 542);
    EXPECT_EQ(line.Y2, 542 + 3 * 441);
  }
  EXPECT_EQ(picture.surface.texts()[1].X, 230);  // 80 right of the first line
  // The numbers end 80 left of their cells' right lines; the headers, the
  // names and the outliers start 80 right of the left ones.
  for (const PrintedText& t : picture.surface.texts()) {
    if (t.Y != 640 + 441) continue;
    const bool number = t.Text != "S0" && t.Text != "なし";
    EXPECT_EQ(t.RightAligned, number) << t.Text;
    bool on_a_line = false;
    for (const LineElement& line : down) on_a_line |= t.X == line.X1 + (number ? -80 : 80);
    EXPECT_TRUE(on_a_line) << t.Text;
  }
  for (const PrintedText& t : picture.surface.texts()) {
    if (t.Y <= 640) {
      EXPECT_FALSE(t.RightAligned) << t.Text;  // the unit and the headers
    }
  }
  EXPECT_EQ(picture.surface.ScaleWidth(), 20160);
  EXPECT_EQ(picture.surface.ScaleHeight(), 542 + 3 * 441 + 150);
}

// Rounded, every number of a row has the places asked for, and the rounding
// is named above the table's right end.
TEST(StatisticsFigure, RoundedAsTheDigitsSay) {
  const auto state = summarised(1, {1, 2, 4});
  StatisticsPicture picture;
  draw(state, picture, {2});
  const std::vector<std::string> top = texts_in_row(picture, 150);
  EXPECT_EQ(top, (std::vector<std::string>{"", "小数第２位まで（四捨五入）"}));
  std::vector<std::string> row;
  for (const PrintedText& t : picture.surface.texts()) {
    if (t.Text == "S0") row = texts_in_row(picture, t.Y);
  }
  EXPECT_EQ(row, (std::vector<std::string>{"S0", "3", "2.33", "1.56", "1.25", "1.00", "1.00", "2.00", "4.00", "4.00",
                                           "3.00", "3.00", "1.50", "なし"}));
}

TEST(StatisticsFigure, TwelveSeriesFitAndLongOutlierListsAreCut) {
  std::vector<double> values(60, 50);
  for (int i = 0; i < 10; ++i) values.push_back(1000 + i);  // 10 outliers of a series without spread
  auto state = summarised(12, values);
  StatisticsPicture picture;
  draw(state, picture);
  int rows = 0;
  for (const PrintedText& t : picture.surface.texts()) {
    if (t.Text.starts_with("10個（1000, ")) {
      ++rows;
      EXPECT_TRUE(t.Text.ends_with(", …）")) << t.Text;
    }
  }
  EXPECT_EQ(rows, 12);
  EXPECT_LT(picture.surface.ScaleHeight(), 8000);

  // Drawn again with fewer series, the lines of the longer table go.
  state = summarised(1, values);
  draw(state, picture);
  EXPECT_EQ(test_support::shown(picture.Rules).size(), 3u + 15u);
}

}  // namespace
}  // namespace hakohige

#include "figures/pictures.h"

#include <gtest/gtest.h>

namespace hakohige {
namespace {

TEST(ElementArray, CreatedItemsCopyElementZeroAndStartHidden) {
  ElementArray<LineElement> lines(LineElement{1, 2, 3, 4, true, 2, LineStyle::Dotted});
  lines[0].X1 = 10;  // the current settings are copied, not the form's
  lines.create(3);
  EXPECT_TRUE(lines.exists(3));
  EXPECT_FALSE(lines.exists(2));
  EXPECT_EQ(lines[3].X1, 10);
  EXPECT_EQ(lines[3].Y2, 4);
  EXPECT_EQ(lines[3].BorderWidth, 2);
  EXPECT_EQ(lines[3].BorderStyle, LineStyle::Dotted);
  EXPECT_FALSE(lines[3].Visible);
  EXPECT_TRUE(lines[0].Visible);
  EXPECT_THROW(lines.create(3), std::logic_error);
  EXPECT_THROW(lines[2], std::out_of_range);
}

TEST(Surface, PrintSpacesNumbersAndClsKeepsElements) {
  PlotPicture picture;
  Surface& s = picture.surface;
  s.CurrentX = 100;
  s.CurrentY = 200;
  s.Print(12.5);
  s.CurrentX = 0;
  s.Print(-3.0);
  s.Print(CellValue::of_text("１組"));
  s.Print(CellValue::of_number(0));
  s.FontSize = 12.25f;
  s.Print("(cm)");
  ASSERT_EQ(s.texts().size(), 5u);
  EXPECT_EQ(s.texts()[0], (PrintedText{100, 200, 14.25f, " 12.5 "}));
  EXPECT_EQ(s.texts()[1].Text, "-3 ");
  EXPECT_EQ(s.texts()[2].Text, "１組");
  EXPECT_EQ(s.texts()[3].Text, " 0 ");
  EXPECT_EQ(s.texts()[4].FontSize, 12.25f);

  picture.Whiskers[0].X1 = 42;
  s.Cls();
  EXPECT_TRUE(s.texts().empty());
  EXPECT_EQ(picture.Whiskers[0].X1, 42);
}

TEST(Pictures, StackingPutsTheMedianOnTheBoxAndTheBoxOnTheGrid) {
  PlotPicture plot;
  const PictureView view = plot.view();
  auto rank = [&](Layer layer) {
    for (std::size_t i = 0; i < view.layers.size(); ++i) {
      if (view.layers[i] == layer) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_GT(rank(&plot.Medians), rank(&plot.Boxes));
  EXPECT_GT(rank(&plot.Boxes), rank(&plot.Whiskers));
  EXPECT_GT(rank(&plot.Boxes), rank(&plot.Grid));
  EXPECT_EQ(rank(&plot.UpperCaps), 7);  // topmost of the figure; only the optional marks lie above
  EXPECT_EQ(rank(&plot.Grid), 0);

  TablePicture table;
  EXPECT_EQ(table.view().layers.front(), Layer(&table.ColumnRules));
  EXPECT_EQ(table.RowRules[4].Y1, 2640);
}

TEST(Surface, PositionsAreSinglePrecision) {
  LineElement line;
  line.X1 = single(1800 + 1 * (15200.0 / 14.6));
  EXPECT_EQ(line.X1, 2841.0959f);
  EXPECT_NE(static_cast<double>(line.X1), 1800 + 15200.0 / 14.6);
}

}  // namespace
}  // namespace hakohige

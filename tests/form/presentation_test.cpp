#include "form/presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/text_width.h"
#include "form/form.h"
#include "shown_elements.h"

namespace hakohige {
namespace {

// The figures' own estimate of widths, at or above the gothics'.
class EstimatedMeasure : public TextMeasure {
 public:
  double width_twips(std::string_view text, double points) const override {
    return estimated_text_width(text, points);
  }
};

bool inside(const PixelRect& r, double width, double height) {
  return r.Left >= 0 && r.Top >= 0 && r.Left + r.Width <= width + 1e-9 && r.Top + r.Height <= height + 1e-9;
}
double right(const PixelRect& r) { return r.Left + r.Width; }
double bottom(const PixelRect& r) { return r.Top + r.Height; }

struct Screen {
  double width, height;
  int series;
  double widest_em;  // "6554.5" is 3.55
};

// The projector, a Chromebook and a full-HD screen, with the few series a
// class has and all twelve, short numbers and long ones.
const Screen kScreens[] = {
    {1024, 768, 3, 2.25},  {1024, 768, 12, 2.25}, {1024, 768, 12, 3.55}, {1366, 768, 6, 3.55},
    {1920, 1080, 3, 2.25}, {1920, 1080, 12, 3.55}, {800, 600, 1, 1.0},
};

TEST(PresentationLayoutTest, FillsTheScreenWithDigitsReadableFromTheBack) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", " +
                 std::to_string(screen.series) + " series");
    std::vector<int> columns;
    for (int k = 0; k < screen.series; ++k) columns.push_back(k);
    const PresentationLayout layout = lay_out_presentation(screen.width, screen.height, columns, screen.widest_em);

    // The digits' own height, kDigitHeightEm of the font, is 3 % of the screen's.
    EXPECT_GE(kDigitHeightEm * layout.font_pixels, 0.03 * screen.height - 1e-9);
    EXPECT_EQ(layout.table_frame.columns.count, screen.series);

    // The bar, the table and the plot stacked, all on the screen; the
    // plot takes the rest of the height, and both figures the width.
    for (const PixelRect& r : {layout.title, layout.stages[0], layout.stages[1], layout.stages[2], layout.leave,
                               layout.table, layout.plot}) {
      EXPECT_TRUE(inside(r, screen.width, screen.height));
    }
    EXPECT_LE(right(layout.title), layout.stages[0].Left);
    EXPECT_LE(right(layout.stages[0]), layout.stages[1].Left);
    EXPECT_LE(right(layout.stages[1]), layout.stages[2].Left);
    EXPECT_LE(right(layout.stages[2]), layout.leave.Left);
    EXPECT_LE(bottom(layout.stages[0]), layout.table.Top);
    EXPECT_LE(bottom(layout.table), layout.plot.Top);
    EXPECT_GT(bottom(layout.plot), 0.97 * screen.height);
    EXPECT_GT(layout.table.Width, 0.95 * screen.width);
    EXPECT_EQ(layout.table.Width, layout.plot.Width);

    // Ten intervals of the axis a font size apart at least, the table's
    // rows taller than the font.
    EXPECT_GE(layout.plot_frame.area_height / 10, pixels_to_twips(layout.font_pixels) - 1e-6);
    EXPECT_GE(layout.table.Height / 6, layout.font_pixels);
    EXPECT_GT(layout.plot_frame.names_y, layout.plot_frame.area_top + layout.plot_frame.area_height);
  }
}

TEST(PresentationLayoutTest, FontGivesWayToNarrowColumnsDownToTheDigitsShareOnly) {
  const std::vector<int> three = {0, 1, 2}, twelve = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const double roomy = lay_out_presentation(1920, 1080, three, 2.25).font_pixels;
  const double narrow = lay_out_presentation(1920, 1080, twelve, 3.55).font_pixels;
  EXPECT_LT(narrow, roomy);
  EXPECT_DOUBLE_EQ(narrow, 0.03 * 1080 / kDigitHeightEm);  // the floor: such numbers do not fit
  // Where the font is above the floor, the column holds the widest text.
  const PresentationLayout fits = lay_out_presentation(1920, 1080, twelve, 2.25);
  EXPECT_GT(fits.font_pixels, narrow);
  EXPECT_GE(fits.table_frame.columns.text_width(), 2.25 * pixels_to_twips(fits.font_pixels));
  // Twelve columns of "54.5" (2.1 em here) on the projector: the digits stay at the
  // floor, and the row captions give up the room the numbers need.
  const PresentationLayout projector = lay_out_presentation(1024, 768, twelve, 2.1);
  EXPECT_DOUBLE_EQ(projector.font_pixels, 0.03 * 768 / kDigitHeightEm);
  EXPECT_LT(projector.table_frame.caption_points, 0.6 * projector.figure_points());
  EXPECT_GE(projector.table_frame.columns.text_width(), 2.1 * pixels_to_twips(projector.font_pixels));
  // A taller screen, a larger font.
  EXPECT_GT(roomy, lay_out_presentation(1024, 768, three, 2.25).font_pixels);
}

TEST(PresentationLayoutTest, ColumnsAreThoseOfTheSeriesPresentInTurn) {
  const std::vector<int> present = {1, 4, 7};
  const ColumnGrid grid = compact_columns(3000, 33000, present);
  EXPECT_EQ(grid.count, 3);
  EXPECT_DOUBLE_EQ(grid.width, 10000);
  for (int k = 0; k < kSeriesSlots; ++k) {
    const int expected = k == 1 ? 0 : k == 4 ? 1 : k == 7 ? 2 : -1;
    EXPECT_EQ(grid.place[static_cast<std::size_t>(k)], expected) << k;
  }
  EXPECT_DOUBLE_EQ(grid.left(3), 33000);
  // No series: one empty column, not a division by zero.
  EXPECT_EQ(compact_columns(3000, 33000, {}).count, 1);
}

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.Form_Load();
    form_.Picture2.surface.set_inner_size(15200, 3300);
    form_.Picture3.surface.set_inner_size(14600, 5000);
    form_.paste({"", "A組\tB組\tC組\n30\t45\t-7.5\n50\t60\t12\n70\t65\t20.25\n90\t80\t33\n"});
  }
  void draw(double width = 1024, double height = 768) {
    layout_ = lay_out_presentation(form_, width, height, EstimatedMeasure());
    draw_presentation(form_, layout_, pictures_);
  }

  Form1 form_;
  PresentationLayout layout_;
  PresentationPictures pictures_;
};

TEST_F(PresentationTest, ShowsWhatTheFormShowsStageByStage) {
  draw();
  EXPECT_FALSE(pictures_.table.surface.Visible);
  EXPECT_FALSE(pictures_.plot.surface.Visible);
  form_.Command3_Click();
  draw();
  EXPECT_TRUE(pictures_.table.surface.Visible);
  EXPECT_FALSE(pictures_.plot.surface.Visible);
  form_.Command4_Click();
  draw();
  EXPECT_TRUE(pictures_.plot.surface.Visible);

  // Other data without ② since: the form keeps the table and the plot of
  // the data before, and so does the presentation.
  form_.Option1_Click(0);
  draw();
  EXPECT_FALSE(pictures_.table.surface.Visible);
  EXPECT_FALSE(pictures_.plot.surface.Visible);
}

TEST_F(PresentationTest, ThreeSeriesTakeThreeColumnsAndTheBoxesStandUnderThem) {
  form_.Command3_Click();
  form_.Command4_Click();
  draw();
  EXPECT_EQ(layout_.columns, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(test_support::shown(pictures_.table.ColumnRules).size(), 4u);
  EXPECT_EQ(test_support::shown(pictures_.plot.Frame).size(), 4u);
  const ColumnGrid& grid = layout_.table_frame.columns;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const LineElement& whisker = pictures_.plot.Whiskers[k];
    EXPECT_TRUE(whisker.Visible);
    EXPECT_FLOAT_EQ(whisker.X1, single(grid.middle(k)));
    const RectElement& box = pictures_.plot.Boxes[k];
    EXPECT_GT(box.Left, grid.left(k));
    EXPECT_LT(box.Left + box.Width, grid.left(k + 1));
    EXPECT_FALSE(pictures_.plot.Whiskers[k + 3].Visible);
  }
  // Every number of the table at the presentation's size, in its column;
  // the series' names too.
  int numbers = 0;
  for (const PrintedText& text : pictures_.table.surface.texts()) {
    if (text.Text.find_first_of("0123456789") == std::string::npos || text.Text.find("組") != std::string::npos) continue;
    ++numbers;
    EXPECT_FLOAT_EQ(text.FontSize, single(layout_.figure_points())) << text.Text;
    EXPECT_GE(text.X, grid.first_left);
    EXPECT_LE(text.X + text.Width, grid.left(3) + 1);
  }
  EXPECT_EQ(numbers, 15);
  // The axis's labels right of the screen's edge and left of the first column.
  for (const PrintedText& text : pictures_.plot.surface.texts()) {
    if (text.X < grid.first_left) {
      EXPECT_GE(text.X, 0) << text.Text;
    }
  }
}

TEST_F(PresentationTest, ExtrasFollowTheForm) {
  form_.Command3_Click();
  form_.extras.mean = true;
  form_.Command4_Click();
  draw();
  EXPECT_EQ(test_support::shown(pictures_.plot.MeanMarks).size(), 3u);
  for (const MarkElement& mark : test_support::shown(pictures_.plot.MeanMarks)) {
    EXPECT_FLOAT_EQ(mark.Size, single(pixels_to_twips(0.55 * layout_.font_pixels)));
  }
  form_.extras.mean = false;
  form_.Command4_Click();
  draw();
  EXPECT_TRUE(test_support::shown(pictures_.plot.MeanMarks).empty());
}

}  // namespace
}  // namespace hakohige

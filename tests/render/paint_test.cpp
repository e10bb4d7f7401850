#include "render/paint.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <limits>
#include <utility>
#include <vector>

#include "figures/pictures.h"
#include "paint_fixture.h"
#include "qt_environment.h"
#include "render/fonts.h"
#include "render/surface_frame.h"

namespace hakohige {
namespace {

using test_support::ink_box;
using test_support::kBase;
using test_support::kText;
using test_support::kWhite;
using test_support::near;
using test_support::render;
using test_support::test_palette;

const auto* const kApp = testing::AddGlobalTestEnvironment(new test_support::QtEnvironment<QGuiApplication>);

int count_ink_in_column(const QImage& image, int x, int top, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) n += near(image.pixelColor(x, y), kText);
  return n;
}

// A plot picture with nothing of the form's elements showing.
void hide_form_elements(PlotPicture& plot) {
  for (auto* lines :
       {&plot.Frame, &plot.Ticks, &plot.Whiskers, &plot.UpperCaps, &plot.Medians, &plot.LowerCaps, &plot.Grid}) {
    (*lines)[0].Visible = false;
  }
  plot.Boxes[0].Visible = false;
}

// A 200 × 100 pixel plot surface with every element 0 hidden, then a few
// placed by hand: a dotted grid line and a whisker running through an opaque
// box, a median line on the box, and a text lying partly under the box.
class PlotPaint : public testing::Test {
 protected:
  PlotPaint() {
    Surface& s = plot.surface;
    s.set_inner_size(3000, 1500);
    hide_form_elements(plot);

    plot.Grid.create(1);
    plot.Grid[1] = {150, 750, 2850, 750, true, 1, LineStyle::Dotted};  // y = 50 px
    plot.Whiskers[0] = {1500, 150, 1500, 1350, true, 1, LineStyle::Solid};  // x = 100 px
    plot.Boxes[0] = {1200, 450, 600, 600, true, true};                 // 80..120 × 30..70 px
    plot.Medians[0] = {1200, 900, 1790, 900, true, 2, LineStyle::Solid};   // y = 60 px
    s.CurrentX = 1350;
    s.CurrentY = 600;
    s.FontSize = 20;
    s.Print("■■");
  }
  PlotPicture plot;
};

TEST_F(PlotPaint, OpaqueBoxHidesTextGridAndWhiskerButNotTheMedian) {
  const QImage image = render(plot.view());
  // Outline inside the box's bounds.
  EXPECT_TRUE(near(image.pixelColor(80, 45), kText));
  EXPECT_TRUE(near(image.pixelColor(119, 45), kText));
  EXPECT_TRUE(near(image.pixelColor(90, 30), kText));
  EXPECT_TRUE(near(image.pixelColor(90, 69), kText));
  // Inside: window background only, except the median's two rows.
  int median_rows = 0;
  for (int y = 32; y <= 67; ++y) {
    for (int x = 82; x <= 117; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (near(c, kText)) {
        if (x == 100) ++median_rows;
        EXPECT_TRUE(y >= 59 && y <= 61) << "ink inside the box at " << x << "," << y;
      } else {
        EXPECT_TRUE(near(c, kBase, 2)) << "not hidden at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(median_rows, 2);
  // Outside the box the whisker and the text show, on the surface's white.
  EXPECT_EQ(count_ink_in_column(image, 100, 10, 28), 19);
  EXPECT_TRUE(ink_box(image, QRect(60, 40, 19, 30), kWhite).isValid());
  EXPECT_TRUE(near(image.pixelColor(150, 20), kWhite, 0));
}

TEST_F(PlotPaint, DottedLinesHaveGaps) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const QImage image = render(plot.view(), scale);
    const int y = 50 * scale;
    int ink = 0, longest_run = 0, run = 0;
    for (int x = 150 * scale; x < 190 * scale; ++x) {  // right of the box and the text
      run = near(image.pixelColor(x, y), kText) ? run + 1 : 0;
      ink += run > 0;
      longest_run = std::max(longest_run, run);
    }
    const int length = 40 * scale;
    EXPECT_GT(ink, length / 4);
    EXPECT_LT(ink, length / 2);
    EXPECT_EQ(longest_run, scale);  // one 96-DPI pixel per dot
    EXPECT_EQ(count_ink_in_column(image, 160 * scale, y - 3 * scale, y + 3 * scale) +
                  count_ink_in_column(image, 160 * scale + scale, y - 3 * scale, y + 3 * scale),
              scale)
        << "dots are one pixel thick";
  }
}

TEST_F(PlotPaint, LineWidthsScaleWithTheImage) {
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const QImage image = render(plot.view(), scale);
    int whisker = 0;
    for (int x = 95 * scale; x < 105 * scale; ++x) whisker += near(image.pixelColor(x, 20 * scale), kText);
    EXPECT_EQ(whisker, scale);
    EXPECT_EQ(count_ink_in_column(image, 100 * scale, 32 * scale, 67 * scale), 2 * scale);
  }
}

// At a fractional scale (a desktop at 125 % or 150 %) every line of one
// width covers the same whole number of device pixels, wherever it lies.
TEST(PaintLines, OneWidthIsOneNumberOfDevicePixelsAtAnyScale) {
  PlotPicture plot;
  plot.surface.set_inner_size(3000, 1500);
  hide_form_elements(plot);
  constexpr int kLines = 12;
  for (int i = 1; i <= kLines; ++i) {
    plot.Frame.create(i);
    plot.Frame[i] = {single(150 + i * 217.3), 0, single(150 + i * 217.3), 1500, true, 1, LineStyle::Solid};
    plot.Medians.create(i);
    plot.Medians[i] = {0, single(40 + i * 113.7), 140, single(40 + i * 113.7), true, 2, LineStyle::Solid};
  }
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    const QImage image = render(plot.view(), scale);
    const int row = static_cast<int>(5 * scale);
    std::vector<int> widths;
    for (int x = static_cast<int>(12 * scale), run = 0; x < image.width(); ++x) {
      const bool ink = near(image.pixelColor(x, row), kText);
      if (ink) ++run;
      if (!ink && run > 0) widths.push_back(std::exchange(run, 0));
    }
    EXPECT_EQ(widths, std::vector<int>(kLines, static_cast<int>(std::lround(scale))));
    std::vector<int> heights;
    for (int y = 0, run = 0; y < image.height(); ++y) {
      const bool ink = near(image.pixelColor(static_cast<int>(4 * scale), y), kText);
      if (ink) ++run;
      if (!ink && run > 0) heights.push_back(std::exchange(run, 0));
    }
    EXPECT_EQ(heights, std::vector<int>(kLines, static_cast<int>(std::lround(2 * scale))));
  }
}

TEST_F(PlotPaint, HiddenAndUnplaceableElementsAreNotDrawn) {
  plot.UpperCaps[0] = {2400, 150, 2400, 1350, false, 1, LineStyle::Solid};
  plot.LowerCaps.create(1);  // created items start hidden
  plot.LowerCaps[1].X1 = plot.LowerCaps[1].X2 = 2550;
  plot.LowerCaps[1].Y1 = 150;
  plot.LowerCaps[1].Y2 = 1350;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  plot.Ticks[0] = {nan, 150, 2700, 1350, true, 1, LineStyle::Solid};
  plot.Boxes.create(1);
  plot.Boxes[1] = {std::numeric_limits<float>::infinity(), 0, 100, 100, true, true};
  const QImage image = render(plot.view());
  EXPECT_FALSE(ink_box(image, QRect(150, 0, 50, 45), kWhite).isValid());
}

// Far ends, as a degenerate axis could give, neither hang the dasher nor
// lose the part of the line that lies on the surface.
TEST_F(PlotPaint, FarEndsAreClippedNotLost) {
  plot.Grid.create(2);
  plot.Grid[2] = {-1e30f, 1350, 1e30f, 1350, true, 1, LineStyle::Dotted};  // y = 90 px
  plot.UpperCaps[0] = {2400, -3e38f, 2400, 3e38f, true, 1, LineStyle::Solid};   // x = 160 px
  plot.surface.FontSize = 0;
  plot.surface.Print("nothing");
  const QImage image = render(plot.view());
  int dots = 0;
  for (int x = 0; x < 200; ++x) dots += near(image.pixelColor(x, 90), kText);
  EXPECT_GT(dots, 200 / 4);
  EXPECT_LT(dots, 200 / 2);
  EXPECT_EQ(count_ink_in_column(image, 160, 0, 99), 100);
}

TEST_F(PlotPaint, MarksAreCentredOnTheirPoint) {
  plot.OutlierMarks[0] = {2400, 300, 150, MarkElement::Shape::Circle, true};   // (160, 20) px, 10 px wide
  plot.MeanMarks[0] = {2400, 1200, 150, MarkElement::Shape::Plus, true};       // (160, 80) px
  const QImage image = render(plot.view());
  EXPECT_EQ(ink_box(image, QRect(150, 10, 21, 21), kWhite), QRect(155, 15, 10, 10));
  EXPECT_TRUE(near(image.pixelColor(160, 20), kWhite, 0)) << "a circle is an outline";
  const QRect plus = ink_box(image, QRect(150, 70, 21, 21), kWhite);
  EXPECT_EQ(plus, QRect(155, 75, 10, 10));
  EXPECT_TRUE(near(image.pixelColor(160, 80), kText));
  EXPECT_TRUE(near(image.pixelColor(157, 77), kWhite, 0)) << "a plus sign has no diagonal";
}

TEST(Paint, BackgroundIsTheSurfaceColourOrTheWindowBackground) {
  TablePicture table;  // window background
  PlotPicture plot;    // RGB white
  for (auto* picture : {&table.surface, &plot.surface}) picture->set_inner_size(300, 300);
  table.ColumnRules[0].Visible = plot.Frame[0].Visible = false;
  EXPECT_EQ(render(table.view()).pixelColor(10, 10), kBase);
  EXPECT_EQ(render(plot.view()).pixelColor(10, 10), kWhite);
}

TEST(Paint, NothingLeavesTheInnerArea) {
  PlotPicture plot;
  plot.surface.set_inner_size(1500, 750);  // 100 × 50 px
  plot.Whiskers[0] = {-30000, 300, 60000, 300, true, 2, LineStyle::Solid};
  plot.surface.CurrentX = 1200;
  plot.surface.Print("(とても長い単位)");
  QImage image(120, 70, QImage::Format_RGB32);
  image.fill(Qt::green);
  {
    QPainter painter(&image);
    paint_framed_picture(painter, QRectF(0, 0, 104, 54), plot.view(), test_palette());
  }
  const QColor green(0, 255, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (x >= 104 || y >= 54) {
        EXPECT_EQ(image.pixelColor(x, y), green) << x << "," << y;
      }
    }
  }
  // The frame: palette shades on its two rings, the line only inside them.
  const QPalette palette = test_palette();
  const auto shade = [&](QPalette::ColorRole role) { return QColor(palette.color(role).rgb()); };
  EXPECT_EQ(image.pixelColor(0, 20), shade(QPalette::Dark));
  EXPECT_EQ(image.pixelColor(1, 20), shade(QPalette::Shadow));
  EXPECT_EQ(image.pixelColor(103, 30), shade(QPalette::Light));
  EXPECT_EQ(image.pixelColor(102, 30), shade(QPalette::Midlight));
  EXPECT_TRUE(near(image.pixelColor(2, 22), kText));
}

TEST(SurfaceFrame, InnerSizeIsTheOuterSizeLessTheFrameInWholePixels) {
  struct Case {
    double width, height, dpi, inner_width, inner_height;
  };
  const Case cases[] = {
      {15615, 3390, 96, 15555, 3330},  // the table in the form
      {15615, 5415, 96, 15555, 5355},  // the box plot
      {15615, 3390, 120, 15564, 3348},  // 1301.25 × 282.5 px at 120 DPI
      {15615, 3390, 144, 15580, 3350},  // 1561.5 px rounds up
      {30, 30, 96, 0, 0},               // smaller than the frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const QSizeF inner = inner_size_twips({c.width, c.height}, c.dpi);
    EXPECT_DOUBLE_EQ(inner.width(), c.inner_width);
    EXPECT_DOUBLE_EQ(inner.height(), c.inner_height);
  }
}

// The em of a text is FontSize × 20 twips whatever the scale: a full-height
// kanji's ink is most of an em, and grows with the image.
TEST(PaintText, TextKeepsItsSizeAndPlaceAgainstTheTwipsGrid) {
  PlotPicture plot;
  plot.surface.set_inner_size(3000, 1500);
  hide_form_elements(plot);
  plot.surface.CurrentX = 600;  // 40 px
  plot.surface.CurrentY = 300;  // 20 px
  plot.surface.Print("最");
  const double em = 285.0 / 15;  // 14.25 points in 96-DPI pixels
  for (const int scale : {1, 2, 4}) {
    SCOPED_TRACE(scale);
    const QRect ink = ink_box(render(plot.view(), scale), QRect(0, 0, 200 * scale, 100 * scale), kWhite);
    ASSERT_TRUE(ink.isValid());
    EXPECT_GT(ink.height(), 0.75 * em * scale);
    EXPECT_LE(ink.height(), 1.0 * em * scale + 1);
    EXPECT_GE(ink.left(), 40 * scale);
    EXPECT_LT(ink.left(), 40 * scale + 0.2 * em * scale);
    EXPECT_GE(ink.top(), 20 * scale);
    EXPECT_LT(ink.bottom(), 20 * scale + 1.3 * em * scale);
  }
}

// A text given a cell's room stays in it, smaller or cut, at every scale; a
// text that fits its room is drawn as if it had no room given.
TEST(PaintText, TextsStayInTheirCells) {
  PlotPicture plot;
  plot.surface.set_inner_size(3000, 1500);
  hide_form_elements(plot);
  Surface& s = plot.surface;
  s.PrintWidth = 600;  // 40 px from x = 10 px
  for (const char* text : {" 6554.5 ", " 100001 ", "福岡県福岡市"}) {
    s.CurrentX = 150;
    s.CurrentY = s.CurrentY + 60;
    s.Print(text);
  }
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const QImage image = render(plot.view(), scale);
    EXPECT_FALSE(ink_box(image, QRect(50 * scale, 0, 150 * scale, 100 * scale), kWhite).isValid())
        << "ink right of the cells";
    EXPECT_TRUE(ink_box(image, QRect(10 * scale, 0, 40 * scale, 100 * scale), kWhite).isValid());
  }

  PlotPicture fits;
  fits.surface.set_inner_size(3000, 1500);
  hide_form_elements(fits);
  fits.surface.CurrentX = 150;
  fits.surface.Print(" 12 ");
  const QImage unbounded = render(fits.view());
  fits.surface.Cls();
  fits.surface.PrintWidth = 600;
  fits.surface.CurrentX = 150;
  fits.surface.Print(" 12 ");
  EXPECT_EQ(render(fits.view()), unbounded);
}

TEST(Fonts, FigureFontShowsJapanese) {
  const QFont font = figure_font(14.25);
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 14.25);
  const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Any);
  ASSERT_TRUE(raw.isValid());
  for (const QChar c : QStringLiteral("最大値第３四分位数①データの読み込み（ｃｍ）箱ひげ図組")) {
    EXPECT_TRUE(raw.supportsCharacter(c)) << QFontInfo(font).family().toStdString() << " lacks U+" << std::hex
                                          << static_cast<int>(c.unicode());
  }
}

}  // namespace
}  // namespace hakohige

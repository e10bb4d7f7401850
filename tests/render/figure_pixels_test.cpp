// The real figures of a load, painted off screen: what a user sees of the
// stacking and of the columns.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>

#include "form/form.h"
#include "qt_environment.h"
#include "render/paint.h"
#include "render/surface_frame.h"
#include "temp_dir.h"
#include "xlsx_fixture.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;

constexpr double kTwipsPerPixel = 15;

QImage paint(const PictureView& view) {
  const Surface& s = *view.surface;
  QImage image(static_cast<int>(s.ScaleWidth() / kTwipsPerPixel), static_cast<int>(s.ScaleHeight() / kTwipsPerPixel),
               QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
  paint_picture(painter, view);
  return image;
}

int px(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel)); }
bool dark(QColor c) { return c.lightness() < 100; }
bool light(QColor c) { return c.lightness() > 200; }

class FigurePixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path book = dir_ / "book.xlsx";
    const std::vector<double> values = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    // Only series 0, 5 and 11 are present.
    test_support::FixtureSheet sheet = test_support::data_sheet("サンプル", "題", {});
    sheet.rows.assign(11, std::vector<test_support::FixtureCell>(13));
    sheet.rows[0][0] = std::string("題");
    for (int k : {0, 5, 11}) {
      sheet.rows[0][static_cast<std::size_t>(k + 1)] = std::string("組") + std::to_string(k);
      for (std::size_t n = 0; n < values.size(); ++n) sheet.rows[n + 1][static_cast<std::size_t>(k + 1)] = values[n];
    }
    test_support::write_workbook(book, {sheet});

    form_ = std::make_unique<Form1>();
    form_->Form_Load();
    fit_inside_frame(form_->Picture2.surface, QSizeF(kPicture2Place.Width, kPicture2Place.Height));
    fit_inside_frame(form_->Picture3.surface, QSizeF(kPicture3Place.Width, kPicture3Place.Height));
    form_->Command2_Click(book);
    form_->Command3_Click();
    form_->Command4_Click();
  }

  test_support::TempDir dir_;
  std::unique_ptr<Form1> form_;
};

TEST_F(FigurePixelsTest, TheBoxHidesGridAndWhiskerAndShowsTheMedian) {
  const PlotPicture& plot = form_->Picture3;
  const QImage image = paint(plot.view());
  for (int k : {0, 5, 11}) {
    SCOPED_TRACE(k);
    const RectElement& box = plot.Boxes[k];
    const int centre = px(plot.Whiskers[k].X1);
    const int box_top = px(box.Top), median = px(plot.Medians[k].Y1);
    // The whisker shows above the box and is hidden inside it.
    EXPECT_TRUE(dark(image.pixelColor(centre, (px(plot.Whiskers[k].Y1) + box_top) / 2)));
    EXPECT_TRUE(light(image.pixelColor(centre, (box_top + median) / 2)));
    // The median line (2 pixels wide) shows on the box.
    EXPECT_TRUE(dark(image.pixelColor(centre, median)) || dark(image.pixelColor(centre, median + 1)));

    // A dotted grid line crossing the box: dots beside the box, none on it.
    int grid = -1;
    for (int i = 1; i <= 12; ++i) {
      const LineElement& line = plot.Grid[i];
      if (line.Visible && px(line.Y1) > box_top + 2 && px(line.Y1) < median - 2) grid = px(line.Y1);
    }
    ASSERT_GE(grid, 0);
    int dots_beside = 0, gaps_beside = 0, ink_inside = 0;
    for (int x = px(box.Left) + 2; x < px(box.Left + box.Width) - 1; ++x) ink_inside += dark(image.pixelColor(x, grid));
    for (int x = px(box.Left + box.Width) + 3; x < px(plot.Frame[k + 1].X1) - 2; ++x) {
      (dark(image.pixelColor(x, grid)) ? dots_beside : gaps_beside)++;
    }
    EXPECT_EQ(ink_inside, 0);
    EXPECT_GT(dots_beside, 2);
    EXPECT_GT(gaps_beside, 2 * dots_beside - 2);  // one on, two off
  }
}

TEST_F(FigurePixelsTest, BoxesStandUnderTheirTableColumns) {
  const TablePicture& table = form_->Picture2;
  const PlotPicture& plot = form_->Picture3;
  const QImage table_image = paint(table.view());
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(table.ColumnRules[k].X1, plot.Frame[k].X1);
    EXPECT_EQ(plot.Boxes[k].Visible, k == 0 || k == 5 || k == 11);
  }
  for (int k : {0, 5, 11}) {
    const RectElement& box = plot.Boxes[k];
    EXPECT_GT(box.Left, table.ColumnRules[k].X1);
    EXPECT_LT(box.Left + box.Width, table.ColumnRules[k + 1].X1);
    // The column above holds text (the series' numbers), the empty one next to it none.
    int ink_here = 0, ink_next = 0;
    for (int x = px(table.ColumnRules[k].X1) + 3; x < px(table.ColumnRules[k + 1].X1) - 3; ++x) {
      for (int y = px(table.RowRules[0].Y1) + 3; y < px(table.RowRules[1].Y1) - 3; ++y) {
        ink_here += dark(table_image.pixelColor(x, y));
        const int column = px(table.ColumnRules[1].X1 - table.ColumnRules[0].X1);
        if (k == 0) ink_next += dark(table_image.pixelColor(x + column, y));
      }
    }
    EXPECT_GT(ink_here, 10) << k;
    if (k == 0) {
      EXPECT_EQ(ink_next, 0);
    }
  }
}

TEST_F(FigurePixelsTest, ExtrasOffLeaveThePictureAsItWas) {
  const QImage plain = paint(form_->Picture3.view());
  form_->extras = {true, true};
  form_->Command4_Click();
  const QImage with_extras = paint(form_->Picture3.view());
  EXPECT_NE(with_extras, plain);
  form_->extras = {};
  form_->Command4_Click();
  EXPECT_EQ(paint(form_->Picture3.view()), plain);
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QGuiApplication>(argc, argv);
}

#include "window/surface_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>

#include "figures/pictures.h"
#include "qt_environment.h"
#include "render/surface_frame.h"

namespace hakohige {
namespace {

const auto* const kApp = testing::AddGlobalTestEnvironment(new test_support::QtEnvironment<QApplication>);

// Picture3's place in the form.
constexpr FormPlace kPlotPlace{4200, 4800, 15615, 5415};
const QRectF kPlotInForm(kPlotPlace.Left, kPlotPlace.Top, kPlotPlace.Width, kPlotPlace.Height);

TEST(SurfaceWidget, TakesItsFormSizeAndTellsTheSurfaceItsInnerSize) {
  QWidget window;
  PlotPicture plot;
  SurfaceWidget widget(plot, kPlotPlace, &window);
  const double dpi = widget.logicalDpiX();
  EXPECT_EQ(widget.geometry(), twips_to_pixel_rect(kPlotInForm, dpi));
  EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
  const QSizeF inner = inner_size_twips(kPlotInForm.size(), dpi);
  EXPECT_FLOAT_EQ(plot.surface.ScaleWidth(), inner.width());
  EXPECT_FLOAT_EQ(plot.surface.ScaleHeight(), inner.height());
  if (dpi == 96) {
    EXPECT_EQ(widget.geometry(), QRect(280, 320, 1041, 361));
    EXPECT_FLOAT_EQ(plot.surface.ScaleWidth(), 15555);
  }
}

TEST(SurfaceWidget, FollowsTheSurfacesVisibility) {
  QWidget window;
  PlotPicture plot;
  TablePicture table;
  table.surface.Visible = false;  // as the window hides both at start
  SurfaceWidget plot_widget(plot, kPlotPlace, &window);
  SurfaceWidget table_widget(table, FormPlace{4200, 1080, 15615, 3390}, &window);
  window.show();
  EXPECT_TRUE(plot_widget.isVisible());
  EXPECT_FALSE(table_widget.isVisible());

  plot.surface.Visible = false;
  table.surface.Visible = true;
  plot_widget.update_from_model();
  table_widget.update_from_model();
  EXPECT_FALSE(plot_widget.isVisible());
  EXPECT_TRUE(table_widget.isVisible());
}

// The window shows exactly what the exports draw: both go through the one
// framed paint.
TEST(SurfaceWidget, PaintsWhatTheFramedPaintDraws) {
  PlotPicture plot;
  SurfaceWidget widget(plot, kPlotPlace);
  plot.surface.CurrentX = 300;
  plot.surface.Print("(cm)");
  plot.Shape1[0].Top = 300;
  widget.update_from_model();
  const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);

  QImage expected(shown.size(), QImage::Format_RGB32);
  expected.setDevicePixelRatio(shown.devicePixelRatio());
  {
    QPainter painter(&expected);
    paint_framed_picture(painter, QRectF(widget.rect()), plot.view(), figure_palette(), widget.logicalDpiX());
  }
  EXPECT_EQ(shown, expected);
  EXPECT_NE(shown.pixelColor(0, 0), shown.pixelColor(shown.width() - 1, shown.height() - 1)) << "a sunken frame";
}

TEST(SurfaceWidget, ReportsContextMenuRequests) {
  PlotPicture plot;
  SurfaceWidget widget(plot, kPlotPlace);
  QPoint reported;
  QObject::connect(&widget, &SurfaceWidget::context_menu_requested, [&](const QPoint& at) { reported = at; });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 20), QPoint(510, 620));
  QApplication::sendEvent(&widget, &event);
  EXPECT_EQ(reported, QPoint(510, 620));
}

TEST(SurfaceWidget, RefusesAViewOfAnotherSurface) {
  PlotPicture plot;
  TablePicture table;
  EXPECT_THROW(SurfaceWidget(plot.surface, table.view(), kPlotPlace), std::logic_error);
}

}  // namespace
}  // namespace hakohige

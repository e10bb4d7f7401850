#include "window/surface_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <cmath>

#include "figures/pictures.h"
#include "qt_environment.h"
#include "render/surface_frame.h"
#include "window/form_scale.h"

namespace hakohige {
namespace {

const auto* const kApp = testing::AddGlobalTestEnvironment(new test_support::QtEnvironment<QApplication>);

// Picture3's place in the form.
constexpr FormPlace kPlotPlace{4200, 4800, 15615, 5415};
const QRectF kPlotInForm(kPlotPlace.Left, kPlotPlace.Top, kPlotPlace.Width, kPlotPlace.Height);

// The surface measures the form's own inner size whatever the zoom; only
// the widget's place and size follow it.
TEST(SurfaceWidget, TakesItsFormSizeAtTheZoomAndTellsTheSurfaceItsInnerSize) {
  QWidget window;
  PlotPicture plot;
  SurfaceWidget widget(plot, kPlotPlace, &window);
  EXPECT_EQ(widget.geometry(), QRect(280, 320, 1041, 361));
  EXPECT_FLOAT_EQ(plot.surface.ScaleWidth(), 15555);
  EXPECT_FLOAT_EQ(plot.surface.ScaleHeight(), 5355);
  widget.set_scale(FormScale(2, QPointF(10, 20)));
  EXPECT_EQ(widget.geometry(), QRect(10 + 560, 20 + 640, 2082, 722));
  EXPECT_FLOAT_EQ(plot.surface.ScaleWidth(), 15555);
  EXPECT_FLOAT_EQ(plot.surface.ScaleHeight(), 5355);
  // The inner area's corner is the frame's two pixels in, each as wide as the zoom.
  EXPECT_EQ(widget.to_twips(QPointF(4, 4)), QPointF(0, 0));
  EXPECT_EQ(widget.to_twips(QPointF(4 + 2 * 1037, 4)), QPointF(15555, 0));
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
  plot.Boxes[0].Top = 300;
  widget.update_from_model();
  const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);

  QImage expected(shown.size(), QImage::Format_RGB32);
  expected.setDevicePixelRatio(shown.devicePixelRatio());
  {
    QPainter painter(&expected);
    paint_framed_picture(painter, QRectF(widget.rect()), plot.view(), figure_palette(), widget.scale());
  }
  EXPECT_EQ(shown, expected);
  EXPECT_NE(shown.pixelColor(0, 0), shown.pixelColor(shown.width() - 1, shown.height() - 1)) << "a sunken frame";
}

// At any zoom the whole inner area is the picture's: no sliver of whatever
// lay beneath the widget shows between the picture and the frame.
TEST(SurfaceWidget, TheInnerAreaIsCoveredAtAnyZoom) {
  PlotPicture plot;
  SurfaceWidget widget(plot, kPlotPlace);
  for (const double zoom : {1.0, 1.0111, 0.7579, 1.4212, 2.8423}) {
    SCOPED_TRACE(zoom);
    widget.set_scale(FormScale(zoom, QPointF()));
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    {
      QPainter painter(&image);
      paint_framed_picture(painter, QRectF(widget.rect()), plot.view(), figure_palette(), widget.scale());
    }
    const int frame = kFramePixels * std::max(1, static_cast<int>(std::lround(zoom)));
    int uncovered = 0;
    for (int y = frame; y < image.height() - frame; ++y) {
      for (int x = frame; x < image.width() - frame; ++x) uncovered += image.pixelColor(x, y) == QColor(Qt::green);
    }
    EXPECT_EQ(uncovered, 0);
  }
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

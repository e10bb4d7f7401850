// The SVG writer against the Qt painter: every line, box, frame and mark
// that the SVG places on whole pixels covers the pixels that the painter
// covers in the PNG. Texts are left out of the pixel comparison (their
// smoothing belongs to the font engine) and checked by their baseline.
#include "svg/svg_picture.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>

#include "figures/pictures.h"
#include "form/form.h"
#include "qt_environment.h"
#include "render/fonts.h"
#include "render/picture_export.h"
#include "render/surface_frame.h"
#include "render/text_measure.h"
#include "views/horizontal_view.h"
#include "views/quartile_view.h"
#include "views/statistics_view.h"

namespace hakohige {
namespace {

const auto* const kApp = testing::AddGlobalTestEnvironment(new test_support::QtEnvironment<QGuiApplication>);

double attribute(const QString& element, const char* name) {
  const QRegularExpression re(QStringLiteral(" %1=\"([-0-9.]+)\"").arg(QLatin1String(name)));
  return re.match(element).captured(1).toDouble();
}

QColor fill_of(const QString& element, const char* name) {
  const QRegularExpression re(QStringLiteral(" %1=\"(#[0-9a-f]{6})\"").arg(QLatin1String(name)));
  return QColor(re.match(element).captured(1));
}

// Draws the writer's whole-pixel shapes (filled rectangles and axis-parallel
// lines, dotted or not) as a browser with crisp edges does, clipped to each
// surface's inner area; circles are skipped: both sides smooth the dots,
// and a ring's pixels are the rasteriser's own.
QImage rasterise(const std::string& svg_text) {
  const QString text = QString::fromStdString(svg_text);
  const QRegularExpression size_re(QStringLiteral("<svg [^>]*width=\"(\\d+)\" height=\"(\\d+)\""));
  const auto size = size_re.match(text);
  QImage image(size.captured(1).toInt(), size.captured(2).toInt(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  const auto rect_of = [](const QString& element) {
    return QRect(static_cast<int>(attribute(element, "x")), static_cast<int>(attribute(element, "y")),
                 static_cast<int>(attribute(element, "width")), static_cast<int>(attribute(element, "height")));
  };
  QRect clip = image.rect(), surface_clip;
  int depth = 0;  // of groups inside a clipped one
  for (const QString& element : text.split('\n')) {
    if (element.startsWith(QStringLiteral("<clipPath"))) {
      surface_clip = rect_of(element.mid(element.indexOf(QStringLiteral("<rect"))));
    } else if (element.startsWith(QStringLiteral("<g clip-path"))) {
      clip = surface_clip, depth = 1;
    } else if (element.startsWith(QStringLiteral("<g "))) {
      ++depth;
    } else if (element.startsWith(QStringLiteral("</g>")) && --depth == 0) {
      clip = image.rect();
    } else if (element.startsWith(QStringLiteral("<rect")) && element.contains(QStringLiteral(" fill="))) {
      QPainter painter(&image);
      painter.setClipRect(clip);
      painter.fillRect(rect_of(element), fill_of(element, "fill"));
    } else if (element.startsWith(QStringLiteral("<line"))) {
      const double x1 = attribute(element, "x1"), y1 = attribute(element, "y1");
      const double x2 = attribute(element, "x2"), y2 = attribute(element, "y2");
      const double width = attribute(element, "stroke-width");
      const bool dotted = element.contains(QStringLiteral("stroke-dasharray"));
      const double length = std::abs(x2 - x1) + std::abs(y2 - y1);
      const double dx = (x2 - x1) / length, dy = (y2 - y1) / length;
      for (double along = 0; along < length; along += dotted ? 3 * width : length) {
        const double run = dotted ? width : length;
        const double ax = x1 + dx * along, ay = y1 + dy * along;
        const double bx = ax + dx * run, by = ay + dy * run;
        QRectF r = y1 == y2 ? QRectF(QPointF(std::min(ax, bx), y1 - width / 2), QPointF(std::max(ax, bx), y1 + width / 2))
                            : QRectF(QPointF(x1 - width / 2, std::min(ay, by)), QPointF(x1 + width / 2, std::max(ay, by)));
        QPainter painter(&image);
        painter.setClipRect(clip);
        painter.fillRect(r.toRect(), fill_of(element, "stroke"));
      }
    }
  }
  return image;
}

// The pixels at which the two pictures differ, away from the circles.
int differing_pixels(const QImage& svg, const QImage& png, const std::vector<QPoint>& circles) {
  int count = 0;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      const bool near_circle = std::any_of(circles.begin(), circles.end(), [&](QPoint c) {
        return std::abs(c.x() - x) <= 6 && std::abs(c.y() - y) <= 6;
      });
      if (!near_circle && svg.pixel(x, y) != png.pixel(x, y)) ++count;
    }
  }
  return count;
}

// The centres of the visible marks drawn as circles or dots, in pixels of
// the picture whose inner area starts at place's corner and frame.
void add_round_marks(std::vector<QPoint>& centres, const ElementArray<MarkElement>& marks, const PixelRect& place) {
  for (int i = 0; i < marks.size(); ++i) {
    if (!marks.exists(i) || !marks[i].Visible || marks[i].MarkShape == MarkElement::Shape::Plus) continue;
    centres.emplace_back(static_cast<int>(place.Left + kFramePixels + marks[i].X / 15),
                         static_cast<int>(place.Top + kFramePixels + marks[i].Y / 15));
  }
}

// The same comparison for pictures without their texts, round marks aside.
// With a name, both sides are kept in the build folder, where the browser
// test checks that a browser draws that SVG as this test's rasteriser does.
void expect_same_pixels(const std::vector<PictureView>& views, const std::vector<QPoint>& round_marks,
                        const std::string& keep_as = {}) {
  const QImage png = picture_image(views, 1).convertToFormat(QImage::Format_RGB32);
  const std::string text = pictures_svg(views, FigureTextMeasure());
  const QImage svg = rasterise(text);
  if (!keep_as.empty()) {
    const std::filesystem::path folder = std::filesystem::path(HAKOHIGE_BINARY_DIR) / "tests" / "svg-pixels";
    std::filesystem::create_directories(folder);
    png.save(QString::fromStdString((folder / (keep_as + ".png")).string()));
    std::ofstream(folder / (keep_as + ".svg"), std::ios::binary) << text;
  }
  ASSERT_EQ(svg.size(), png.size());
  EXPECT_EQ(differing_pixels(svg, png, round_marks), 0);
}

void expect_same_pixels(TablePicture& table, PlotPicture& plot, const std::string& keep_as = {}) {
  table.surface.Cls();
  plot.surface.Cls();
  const std::vector<PictureView> views = {table.view(), plot.view()};
  std::vector<QPoint> circles;
  add_round_marks(circles, plot.OutlierMarks, lay_out_pictures(views).pictures.back().outer);
  expect_same_pixels(views, circles, keep_as);
}

TEST(SvgPixels, TheBundledSheetsCoverThePixelsThePainterCovers) {
  const std::filesystem::path book = std::filesystem::path(HAKOHIGE_BINARY_DIR) / "app" / "データC2.xlsx";
  for (int option = 0; option < static_cast<int>(kSheetNames.size()); ++option) {
    SCOPED_TRACE(kSheetNames[static_cast<std::size_t>(option)]);
    Form1 form;
    form.Form_Load();
    fit_inside_frame(form.Picture2.surface, QSizeF(kPicture2Place.Width, kPicture2Place.Height));
    fit_inside_frame(form.Picture3.surface, QSizeF(kPicture3Place.Width, kPicture3Place.Height));
    // サンプル shows the plot as it is by default; the others with the marks.
    form.extras = {option > 0, option > 0};
    form.Option1_Click(option);
    form.Command2_Click(book);
    form.Command3_Click();
    form.Command4_Click();
    expect_same_pixels(form.Picture2, form.Picture3, option == 0 ? "sample" : "");
  }
}

// Positions between pixels, both directions, widths 1 and 2, dotted lines,
// boxes too thin for two outlines: where rounding goes wrong first.
TEST(SvgPixels, PositionsBetweenPixelsRoundAsThePainterRounds) {
  TablePicture table(3000, 900);
  PlotPicture plot(3000, 1500);
  table.ColumnRules[0] = {107.5, 10, 107.5, 600, true, 1, LineStyle::Solid};
  table.RowRules[0] = {20.2, 37.5, 800.7, 37.5, true, 2, LineStyle::Solid};
  plot.Grid[0] = {1900, 301.3, 52.6, 301.3, true, 1, LineStyle::Dotted};
  plot.Frame[0] = {600.3, 100, 600.3, 1400.9, true, 1, LineStyle::Dotted};
  plot.Medians[0] = {200.5, 700, 900, 700, true, 2, LineStyle::Solid};
  plot.Whiskers[0] = {1200, 1300.4, 1200, 200.6, true, 1, LineStyle::Solid};
  plot.Boxes[0] = {1000.4, 400.6, 606.2, 310.3, true, true};
  plot.Boxes.create(1);
  plot.Boxes[1] = {2000, 400, 20, 500, true, true};
  plot.Boxes.create(2);
  plot.Boxes[2] = {2500, 1000, -300, -7.5, true, false};
  plot.MeanMarks[0] = {2200.2, 1100.7, 160, MarkElement::Shape::Plus, true};
  plot.MeanMarks.create(1);
  plot.MeanMarks[1] = {2600.4, 1200.3, 160, MarkElement::Shape::Plus, true, 2};
  plot.Boxes.create(3);
  plot.Boxes[3] = {100.3, 1000.2, 400.5, 300.7, true, false, Colour::rgb(0xc0, 0xc0, 0xc0)};
  expect_same_pixels(table, plot);
}

// The teaching views on a sheet of many values: histogram bars filled
// grey, dot stacks, rings at the whisker's width, the lists' rules and the
// quartiles' brackets and see-through boxes.
TEST(SvgPixels, TheTeachingViewsCoverThePixelsThePainterCovers) {
  const std::filesystem::path book = std::filesystem::path(HAKOHIGE_BINARY_DIR) / "app" / "データC2.xlsx";
  Form1 form;
  form.Form_Load();
  form.Option1_Click(5);
  form.Command2_Click(book);
  form.Command3_Click();
  const ViewData data = *form.view_data();
  for (const HorizontalExtras extras : {HorizontalExtras{true, std::nullopt, std::nullopt, false, true, true},
                                        HorizontalExtras{false, std::nullopt, std::nullopt, true, true, false}}) {
    HorizontalPicture horizontal;
    draw_horizontal_view(data, extras, horizontal);
    horizontal.surface.Cls();
    const std::vector<PictureView> views = {horizontal.view()};
    const PixelRect place = lay_out_pictures(views).pictures.front().outer;
    std::vector<QPoint> round;
    for (const auto* marks : {&horizontal.Dots, &horizontal.OutlierMarks}) add_round_marks(round, *marks, place);
    expect_same_pixels(views, round);
  }
  StatisticsView list;
  QuartileView steps;
  for (TeachingView* view : std::initializer_list<TeachingView*>{&list, &steps}) {
    view->follow(data);
    view->draw();
  }
  StatisticsPicture statistics = list.picture();
  statistics.surface.Cls();
  expect_same_pixels({statistics.view()}, {});
  QuartilePicture quartiles = steps.picture();
  quartiles.surface.Cls();
  expect_same_pixels({quartiles.view()}, {});
}

TEST(SvgPixels, TextBaselineLiesOneAscentBelowItsTopAsQtPlacesIt) {
  PlotPicture plot(3000, 1500);
  plot.surface.CurrentX = 300;
  plot.surface.CurrentY = 450;
  plot.surface.Print("箱ひげ");
  const std::string svg = framed_picture_svg(plot.view(), FigureTextMeasure(), "p");
  QFont font = figure_font(14.25);
  font.setPixelSize(285);
  QImage device(1, 1, QImage::Format_RGB32);
  const double ascent = QFontMetricsF(font, &device).ascent();
  const QString element = QString::fromStdString(svg.substr(svg.find("<text")));
  EXPECT_NEAR(attribute(element, "y"), kFramePixels + (450 + ascent) / 15, 0.01);
  EXPECT_NEAR(attribute(element, "x"), kFramePixels + 300 / 15.0, 0.001);
  EXPECT_EQ(attribute(element, "font-size"), 19);
}

}  // namespace
}  // namespace hakohige

// The element kinds that the teaching views add: filled rectangles and dots.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "paint_fixture.h"
#include "qt_environment.h"
#include "render/paint.h"

namespace hakohige {
namespace {

using test_support::ink_box;
using test_support::kBase;
using test_support::kText;
using test_support::kWhite;
using test_support::near;

const auto* const kApp = testing::AddGlobalTestEnvironment(new test_support::QtEnvironment<QGuiApplication>);

const QColor kGrey(192, 192, 192);

// A 200 × 100 pixel white surface with its arrays, at 96 DPI.
struct Scene {
  Surface surface{3000, 1500, 20, Colour::rgb(255, 255, 255)};
  ElementArray<RectElement> rects{RectElement{0, 0, 0, 0, false}};
  ElementArray<MarkElement> marks{MarkElement{0, 0, 0, MarkElement::Shape::Dot, false}};

  QImage render() const { return test_support::render({&surface, {&rects, &marks}}); }
};

TEST(ElementKinds, AFilledRectangleHidesTextWithItsColourInsideAnInkOutline) {
  Scene scene;
  scene.surface.CurrentX = 300;
  scene.surface.CurrentY = 300;
  scene.surface.Print("■■■");
  scene.rects.create(1);
  scene.rects[1] = {300, 300, 600, 600, true, true, Colour::rgb(192, 192, 192)};  // 20..60 px
  scene.rects.create(2);
  scene.rects[2] = {1500, 300, 600, 600, true, true};  // opaque, as before: the background
  const QImage image = scene.render();
  for (const QPoint p : {QPoint(20, 30), QPoint(59, 30), QPoint(30, 20), QPoint(30, 59)}) {
    EXPECT_TRUE(near(image.pixelColor(p), kText)) << p.x() << "," << p.y();
  }
  for (int y = 22; y <= 57; ++y) {
    for (int x = 22; x <= 57; ++x) ASSERT_TRUE(near(image.pixelColor(x, y), kGrey, 0)) << x << "," << y;
  }
  EXPECT_TRUE(near(image.pixelColor(110, 40), kBase, 0));
}

TEST(ElementKinds, ADotIsFilledAndCentredOnItsPoint) {
  Scene scene;
  scene.marks.create(1);
  scene.marks[1] = {1500, 750, 150, MarkElement::Shape::Dot, true};  // (100, 50) px, 10 px across
  const QImage image = scene.render();
  EXPECT_EQ(ink_box(image, QRect(85, 35, 31, 31), kWhite), QRect(95, 45, 10, 10));
  EXPECT_TRUE(near(image.pixelColor(100, 50), kText, 0));
  EXPECT_TRUE(near(image.pixelColor(97, 50), kText, 0));
}

}  // namespace
}  // namespace hakohige

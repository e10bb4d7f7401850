#include "window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <utility>

#include "form/caption_colours.h"
#include "qt_environment.h"
#include "render/twips.h"
#include "window/surface_widget.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

class MainWindowTest : public test_support::WindowFixture {
 protected:
  // The five items in which the window's states differ.
  void expect_state(bool label_white, bool command3, bool command4, bool picture2, bool picture3) {
    const QColor label = window_->Label1->palette().color(QPalette::Window);
    EXPECT_EQ(label, label_white ? QColor(255, 255, 255) : QColor(0, 128, 0));
    EXPECT_EQ(window_->Command3->isEnabled(), command3);
    EXPECT_EQ(window_->Command4->isEnabled(), command4);
    EXPECT_EQ(window_->Picture2->isVisible(), picture2);
    EXPECT_EQ(window_->Picture3->isVisible(), picture3);
  }
};

TEST_F(MainWindowTest, LaysTheFormOutInTwips) {
  const struct {
    QWidget* widget;
    QRectF twips;
  } controls[] = {
      {window_->Command2, {360, 1200, 3255, 615}},   {window_->Command1, {19080, 240, 975, 495}},
      {window_->Command3, {360, 3600, 3255, 615}},   {window_->Command4, {360, 5280, 3255, 615}},
      {window_->Label2, {120, 120, 5535, 615}},      {window_->Command6, {1560, 2640, 1935, 375}},
      {window_->Option1[0], {720, 1920, 975, 255}},  {window_->Option1[4], {1800, 2280, 975, 255}},
      {window_->Option1[5], {2880, 2280, 975, 255}},
  };
  for (const auto& c : controls) EXPECT_EQ(c.widget->geometry(), twips_to_pixel_rect(c.twips)) << c.widget->objectName().toStdString();
  EXPECT_EQ(window_->Picture2->geometry().topLeft(), twips_to_pixel_rect({4200, 1080, 1, 1}).topLeft());
  EXPECT_EQ(window_->Picture3->geometry().topLeft(), twips_to_pixel_rect({4200, 4800, 1, 1}).topLeft());
  EXPECT_EQ(window_->Label1->pos(), twips_to_pixel_rect({12300, 300, 1, 1}).topLeft());
  EXPECT_EQ(FormScale::client_size(1), QSize(1351, 694));

  EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("１７．データの分析　　　by Quorlin"));
  EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_EQ(window_->Command2->text(), QString::fromUtf8("① データの読み込み"));
  EXPECT_EQ(window_->Option1[3]->text(), QString::fromUtf8("データ３"));
  EXPECT_DOUBLE_EQ(window_->Command2->font().pointSizeF(), 14.25);
  EXPECT_DOUBLE_EQ(window_->Label2->font().pointSizeF(), 27.75);
  EXPECT_EQ(window_->Label2->palette().color(QPalette::WindowText), QColor(128, 128, 0));
}

// Every control of the layout table, at its place in twips, with its
// caption and its font.
TEST_F(MainWindowTest, BuildsEveryControlOfTheLayoutTable) {
  for (const ControlLayout& layout : kFormControls) {
    SCOPED_TRACE(layout.Name);
    QWidget* widget = window_->control(layout);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->objectName(), QString::fromUtf8(layout.Name));
    const QRect place = twips_to_pixel_rect(
        QRectF(layout.Place.Left, layout.Place.Top, layout.Place.Width, layout.Place.Height));
    if (widget == window_->Label1) {
      EXPECT_EQ(widget->pos(), place.topLeft());  // it sizes itself to its caption
    } else {
      EXPECT_EQ(widget->geometry(), place);
    }
    if (layout.Kind == ControlKind::Surface) continue;
    EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), layout.FontSize > 0 ? layout.FontSize : 9);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(button->text(), QString::fromUtf8(layout.Caption));
    }
    if (widget == window_->Label2) {
      EXPECT_EQ(window_->Label2->text(), QString::fromUtf8(layout.Caption));
    }
  }
}

TEST_F(MainWindowTest, TabOrderStartsOnTheLoadButton) {
  QWidget* expected[] = {window_->Command2, window_->Command1, window_->Command3, window_->Picture2,
                         window_->Command4, window_->Picture3, window_->Command6, window_->Option1[0]};
  QWidget* w = window_->Command2;
  for (QWidget* next : expected) {
    EXPECT_EQ(w, next);
    do w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus);  // labels take no focus
  }
  QApplication::setActiveWindow(window_.get());
  EXPECT_EQ(QApplication::focusWidget(), window_->Command2);
}

TEST_F(MainWindowTest, ButtonsFollowTheWorkflow) {
  expect_state(false, false, false, false, false);
  EXPECT_TRUE(window_->Option1[0]->isChecked());

  load();
  expect_state(true, true, false, false, false);
  EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("五人の点数"));
  click(window_->Command3);
  expect_state(true, true, true, true, false);
  click(window_->Command4);
  expect_state(true, true, true, true, true);
  load();  // ① twice: everything stays usable
  expect_state(true, true, true, true, true);

  click(window_->Option1[2]);
  expect_state(false, false, false, false, false);
  EXPECT_EQ(window_->Label1->text(), "");
  EXPECT_EQ(window_->form().SheetName, "データ２");
  load();
  expect_state(true, true, false, false, false);
  click(window_->Option1[2]);  // the chosen option again
  expect_state(false, false, false, false, false);
  EXPECT_TRUE(messages_.empty());
}

// Picture3 is white by definition and Picture2 takes a light window's
// colours: a dark desktop changes neither.
TEST_F(MainWindowTest, SurfacesKeepTheirColoursOnADarkDesktop) {
  plot();
  const auto grab = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage table = grab(window_->Picture2);
  const QImage plot = grab(window_->Picture3);
  const QPalette desktop = QApplication::palette();
  QApplication::setPalette(test_support::dark_palette());
  QApplication::processEvents();  // the widgets hear of it by posted events
  const QImage dark_table = grab(window_->Picture2);
  const QImage dark_plot = grab(window_->Picture3);
  QApplication::setPalette(desktop);
  QApplication::processEvents();
  EXPECT_TRUE(dark_table == table);
  EXPECT_TRUE(dark_plot == plot);
  EXPECT_EQ(table.pixelColor(table.width() / 2, 4), QColor(Qt::white)) << "the table's background";
}

TEST(MainWindowSample, TheSampleSheetButtonChangesNothing) {
  std::vector<std::filesystem::path> opened;
  MainWindow window("/nowhere/データC2.xlsx", [&](const std::filesystem::path& path) {
    opened.push_back(path);
    return QString::fromUtf8("見本を開けません");
  });
  std::vector<QString> messages;
  window.show_message = [&](const QString&, const QString& text) { messages.push_back(text); };
  window.Option1[3]->click();
  const std::string sheet = window.form().SheetName;
  QTest::mouseClick(window.Command6, Qt::LeftButton);
  QTest::mouseClick(window.Command6, Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::filesystem::path>{"/nowhere/データC2.xlsx", "/nowhere/データC2.xlsx"}));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(window.form().SheetName, sheet);
  EXPECT_EQ(window.form().window_state(), WindowState::Fresh);
  EXPECT_FALSE(window.Command3->isEnabled());
}

TEST_F(MainWindowTest, FailedLoadShowsAMessageAndKeepsTheWindow) {
  load();
  click(window_->Command3);
  click(window_->Option1[4]);  // データ４ is not in the workbook
  load();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QString::fromUtf8("データ４"))) << messages_[0].toStdString();
  expect_state(false, false, false, false, false);
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

namespace hakohige {
namespace {

// The caption of a disabled stage, as painted: its darkest ink against the
// face round it, 3:1 at least, and lighter than an enabled caption's ink.
TEST_F(MainWindowTest, DisabledStagesReadAtThreeToOneAndLookDisabled) {
  const auto ink_and_face = [](QWidget* button) {
    const QImage image = button->grab().toImage();
    QColor darkest = Qt::white;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
      for (int x = image.width() / 8; x < image.width() * 7 / 8; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.lightness() < darkest.lightness()) darkest = c;
      }
    }
    const QColor face = image.pixelColor(4, image.height() / 2);
    return std::pair{Colour::rgb(darkest.red(), darkest.green(), darkest.blue()),
                     Colour::rgb(face.red(), face.green(), face.blue())};
  };
  ASSERT_FALSE(window_->Command3->isEnabled());
  for (QWidget* disabled : {static_cast<QWidget*>(window_->Command3), static_cast<QWidget*>(window_->Command4)}) {
    const auto [ink, face] = ink_and_face(disabled);
    EXPECT_GE(contrast_ratio(ink, face), 3.0);
    const auto [enabled_ink, enabled_face] = ink_and_face(window_->Command2);
    EXPECT_GT(relative_luminance(ink), relative_luminance(enabled_ink) + 0.1);
  }
}

}  // namespace
}  // namespace hakohige

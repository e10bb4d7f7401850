// The form at the window's zoom, full screen, and the keyboard, as a user
// meets them in the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "qt_environment.h"
#include "window/form_scale.h"
#include "window/qt_translations.h"
#include "window/surface_widget.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

TEST(FormScale, FitsTheFormCentredKeepingItsProportions) {
  const struct {
    QSize client;
    double factor;
    QPointF origin;
  } cases[] = {
      {{1351, 694}, 1, {0, 0}},
      {{2702, 1388}, 2, {0, 0}},
      {{2702, 1500}, 2, {0, 56}},            // wider than needed: centred up and down
      {{1024, 749}, 1024.0 / 1351, {0, 111}},  // a projector with a title bar
      {{1920, 1061}, 1920.0 / 1351, {0, 37}},  // 1061 - 694 × 1.4212 = 74.7 left over
      {{100, 100}, 0.5, {0, 0}},             // never below the smallest zoom
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client.width());
    const FormScale scale = FormScale::fit(c.client);
    EXPECT_DOUBLE_EQ(scale.factor(), c.factor);
    EXPECT_EQ(scale.origin(), c.origin);
  }
  EXPECT_EQ(FormScale::client_size(1), QSize(1351, 694));
  EXPECT_EQ(FormScale(2, {10, 20}).rect({120, 120, 5535, 615}), QRect(26, 36, 738, 82));
}

class WindowScaleTest : public test_support::WindowFixture {
 protected:
  void resize_to(const QSize& size) {
    window_->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(window_->size(), size);
  }
};

// Every control at its place of the form at the zoom the window's size
// gives, inside the window; fonts and surfaces at the same zoom.
TEST_F(WindowScaleTest, EveryControlTakesTheOneZoomOfTheWindow) {
  plot();
  for (const QSize size : {QSize(1351, 694), QSize(1024, 749), QSize(1280, 781), QSize(1920, 1061), QSize(3840, 2141),
                           QSize(800, 700)}) {
    SCOPED_TRACE(size.width());
    resize_to(size);
    const FormScale scale = FormScale::fit(size);
    EXPECT_EQ(window_->scale(), scale);
    for (const ControlLayout& layout : kFormControls) {
      SCOPED_TRACE(layout.Name);
      QWidget* widget = window_->control(layout);
      if (widget == window_->Label1) {
        EXPECT_EQ(widget->pos(), scale.rect(layout.Place).topLeft());
        EXPECT_LT(widget->geometry().right(), window_->Command1->x()) << "the title stops short of 終了";
      } else {
        EXPECT_EQ(widget->geometry(), scale.rect(layout.Place));
      }
      EXPECT_TRUE(window_->rect().contains(widget->geometry())) << "outside the window";
      if (layout.Kind == ControlKind::Surface) {
        EXPECT_DOUBLE_EQ(static_cast<SurfaceWidget*>(widget)->scale(), scale.factor());
      } else if (layout.Kind != ControlKind::OptionButton && widget != window_->Label1) {
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), control_font_points(layout) * scale.factor());
      }
    }
    EXPECT_EQ(window_->sources().sheet_list()->geometry(), scale.rect(kSheetListPlace)) << "the sheet list";
    // Whatever the zoom, the surfaces keep the form's inner size.
    EXPECT_FLOAT_EQ(window_->form().Picture3.surface.ScaleWidth(), 15555);
    EXPECT_FLOAT_EQ(window_->form().Picture3.surface.ScaleHeight(), 5355);
  }
  EXPECT_EQ(window_->minimumSize(), FormScale::client_size(FormScale::kMinimumFactor));
  const QRect available = window_->screen()->availableGeometry();
  EXPECT_LE(window_->restored_client_size().width(), available.width());
  EXPECT_LE(window_->restored_client_size().height(), available.height());
}

// A title too long for the room up to 終了 is drawn smaller, then cut, and
// shown whole in the label's tooltip; one that fits is as the form has it.
TEST_F(WindowScaleTest, TheTitleStopsShortOfEnd) {
  const std::string long_title =
      "福岡県福岡市の中学校三年生の一日の歩数と通学時間と睡眠時間と家庭学習の時間の調査（架空のデータ、二〇二六年度版）";
  test_support::write_workbook(workbook_, {test_support::data_sheet("サンプル", long_title, {{"A組", {1, 2, 3}}})});
  load();
  EXPECT_LT(window_->Label1->geometry().right(), window_->Command1->x());
  EXPECT_LT(window_->Label1->font().pointSizeF(), 20.25);
  EXPECT_GE(window_->Label1->font().pointSizeF(), 8);
  EXPECT_TRUE(window_->Label1->text().endsWith(QString::fromUtf8("…")));
  EXPECT_EQ(window_->Label1->toolTip(), QString::fromStdString(long_title));

  test_support::write_workbook(workbook_, {test_support::data_sheet("サンプル", "五人の点数", {{"A組", {1, 2, 3}}})});
  load();
  EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("五人の点数"));
  EXPECT_DOUBLE_EQ(window_->Label1->font().pointSizeF(), 20.25);
  EXPECT_TRUE(window_->Label1->toolTip().isEmpty());
}

TEST_F(WindowScaleTest, F11AndTheMenuToggleFullScreenAndEscLeavesIt) {
  EXPECT_FALSE(window_->isFullScreen());
  QTest::keyClick(window_->Command2, Qt::Key_F11);
  EXPECT_TRUE(window_->isFullScreen());
  QTest::keyClick(window_->Command2, Qt::Key_Escape);
  EXPECT_FALSE(window_->isFullScreen());
  QTest::keyClick(window_.get(), Qt::Key_F11);
  QTest::keyClick(window_.get(), Qt::Key_F11);
  EXPECT_FALSE(window_->isFullScreen());
  QTest::keyClick(window_->Command2, Qt::Key_Escape);  // not full screen: Esc does nothing
  EXPECT_FALSE(window_->isFullScreen());

  for (SurfaceWidget* surface : {window_->Picture2, window_->Picture3}) {
    const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(surface));
    QAction* full_screen = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == QString::fromUtf8("全画面表示")) full_screen = action;
    }
    ASSERT_NE(full_screen, nullptr);
    EXPECT_FALSE(full_screen->isChecked());
    full_screen->trigger();
    EXPECT_TRUE(window_->isFullScreen());
    const std::unique_ptr<QMenu> again(window_->menus().surface_menu(surface));
    for (QAction* action : again->actions()) {
      if (action->text() == QString::fromUtf8("全画面表示")) {
        EXPECT_TRUE(action->isChecked());
        action->trigger();
      }
    }
    EXPECT_FALSE(window_->isFullScreen());
  }
}

// Enter and Space press the focused button; the focus mark shows once the
// keyboard moves the focus, and goes with a click.
TEST_F(WindowScaleTest, EnterAndSpacePressTheFocusedButton) {
  EXPECT_EQ(window_->focus_marked(), nullptr) << "the form looks as it always did until the keyboard is used";
  QTest::keyClick(window_->Command2, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->form().window_state() == WindowState::Loaded; }, 10000));
  window_->Command3->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(window_->focus_marked(), window_->Command3);
  QTest::keyClick(window_->Command3, Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->Picture2->isVisible(); }, 2000));
  window_->Command4->setFocus(Qt::BacktabFocusReason);
  EXPECT_EQ(window_->focus_marked(), window_->Command4);
  QTest::keyClick(window_->Command4, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->Picture3->isVisible(); }, 2000));

  // The surfaces take the focus for their menu key, and show the mark too.
  window_->Picture3->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(window_->focus_marked(), window_->Picture3);
  QTest::mouseClick(window_->Command2, Qt::LeftButton);
  EXPECT_EQ(window_->focus_marked(), nullptr);
}

// The menu key opens the focused surface's menu.
TEST_F(WindowScaleTest, TheMenuKeyOpensTheFocusedSurfacesMenu) {
  plot();
  window_->Picture3->setFocus(Qt::TabFocusReason);
  QString surface_item;
  QTimer::singleShot(0, [&surface_item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // The surface's own entries follow those of the file.
    for (QAction* action : menu->actions()) {
      if (action->text() == QString::fromUtf8("画像として保存…")) surface_item = action->text();
    }
    menu->close();
  });
  QTest::keyClick(window_->Picture3, Qt::Key_Menu);
  EXPECT_EQ(surface_item, QString::fromUtf8("画像として保存…"));
}

// The hover tooltip's font is as large as the table's texts at the zoom.
TEST_F(WindowScaleTest, TooltipIsAsLargeAsTheTable) {
  plot();
  for (const QSize size : {QSize(1351, 694), QSize(2702, 1388)}) {
    SCOPED_TRACE(size.width());
    resize_to(size);
    // In the first column, where the series stands.
    const double zoom = window_->scale().factor();
    const QPoint at(static_cast<int>(2300 / 15.0 * zoom) + 2, static_cast<int>(30 * zoom));
    QHelpEvent event(QEvent::ToolTip, at, window_->Picture2->mapToGlobal(at));
    QApplication::sendEvent(window_->Picture2, &event);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(QString::fromUtf8("A組\n個数：5"))) << QToolTip::text().toStdString();
    EXPECT_DOUBLE_EQ(QToolTip::font().pointSizeF(), 14.25 * window_->scale().factor());
    QToolTip::hideText();
  }
}

TEST(QtTranslations, QtsOwnDialogsSpeakJapanese) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm")) {
    GTEST_SKIP() << "qt6-translations-l10n is not installed";
  }
  ASSERT_TRUE(install_qt_japanese());
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

// 発表用の表示 in the window: F5 and the menu open it over the whole
// window, its keys press the form's stages, Esc gives the form back.
#include "window/presentation_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "qt_environment.h"
#include "window/surface_widget.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

// Presses keys and chooses menu items on the fixture's window, then compares the form with the
// screen laid over it: a stage key must move the form's state and show the result in the screen's
// title, table and plot. Both are reached through window_, so a test can see them change together.
// One test goes in by F5 and out by Esc, the other in and out by the same menu item.
class PresentationScreenTest : public test_support::WindowFixture {
 protected:
  PresentationScreen& screen() { return *window_->presentation(); }
  // The key goes to whichever widget has the focus at that moment, so one must hold it before the
  // first call.
  void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
};

TEST_F(PresentationScreenTest, TheKeysRunTheStagesOfTheFormAndEscLeaves) {
  window_->Command2->setFocus();
  key(Qt::Key_F5);
  ASSERT_TRUE(window_->presenting());
  EXPECT_EQ(screen().geometry(), window_->rect());
  EXPECT_FALSE(screen().stages()[1]->isEnabled());
  EXPECT_FALSE(screen().table()->isVisible());

  key(Qt::Key_1);
  // Loading may go on after the key returns. The wait keeps events running until it ends, and
  // fails after 10 seconds.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->loading(); }, 10000));
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  EXPECT_TRUE(screen().stages()[1]->isEnabled());
  EXPECT_EQ(screen().title()->text(), QStringLiteral("五人の点数"));
  key(Qt::Key_3);  // not yet usable: nothing happens
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  key(Qt::Key_2);
  key(Qt::Key_3);
  EXPECT_EQ(window_->form().window_state(), WindowState::Plotted);
  EXPECT_TRUE(screen().table()->isVisible());
  EXPECT_TRUE(screen().plot()->isVisible());
  // One series, one column as wide as the table leaves.
  EXPECT_EQ(screen().layout().columns, std::vector<int>{0});
  EXPECT_EQ(screen().table()->geometry().width(), screen().plot()->geometry().width());

  key(Qt::Key_Escape);
  EXPECT_FALSE(window_->presenting());
  EXPECT_FALSE(screen().isVisible());
  EXPECT_TRUE(window_->Command3->isVisible());
}

TEST_F(PresentationScreenTest, TheFiguresMenuOpensAndLeavesIt) {
  plot();
  choose(window_->Picture3, "発表用の表示");
  ASSERT_TRUE(window_->presenting());
  EXPECT_TRUE(screen().plot()->isVisible());
  choose(window_->Picture3, "平均値を表示");
  EXPECT_TRUE(window_->form().extras.mean);
  const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture3));
  // Stays false if the item is missing, so an absent item fails the test as an unticked one does.
  bool checked = false;
  for (QAction* action : menu->actions()) {
    if (action->text() == QStringLiteral("発表用の表示")) checked = action->isChecked();
  }
  EXPECT_TRUE(checked);
  choose(window_->Picture3, "発表用の表示");
  EXPECT_FALSE(window_->presenting());
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

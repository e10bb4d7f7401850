// 貼り付け in the window, with the clipboard of the offscreen platform:
// Ctrl+V or the menu, a spreadsheet's block or a web table.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "qt_environment.h"
#include "window/surface_widget.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

class PasteTest : public test_support::WindowFixture {
 protected:
  static void copy(const QString& html, const QString& text) {
    auto* mime = new QMimeData;  // the clipboard takes it
    if (!html.isEmpty()) mime->setHtml(html);
    if (!text.isEmpty()) mime->setText(text);
    QGuiApplication::clipboard()->setMimeData(mime);
  }
  void paste_from_menu() {
    const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture3));
    for (QAction* action : menu->actions()) {
      if (action->text() == QString::fromUtf8("貼り付け")) return action->trigger();
    }
    ADD_FAILURE() << "no menu item 貼り付け";
  }
  std::string name(int k) const { return text_form(window_->form().data->column(k)->name); }
  // Value i (1 to the count) of column k.
  double value(int k, int i) const { return window_->form().data->column(k)->values.at(static_cast<std::size_t>(i - 1)); }
};

TEST_F(PasteTest, CtrlVMakesASpreadsheetsBlockTheData) {
  copy("", QString::fromUtf8("A組\tB組\n61\t72\n58\t90\n"));
  window_->Option1[3]->setFocus();
  QTest::keyClick(window_->Option1[3], Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("貼り付けたデータ"));
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  EXPECT_EQ(name(0), "A組");
  EXPECT_EQ(name(1), "B組");
  EXPECT_EQ(count(1), 2);
  EXPECT_EQ(value(1, 2), 90);

  click(window_->Command3);
  click(window_->Command4);
  EXPECT_TRUE(window_->Picture3->isVisible());
}

// The HTML of a web table wins over its text; what was read otherwise
// than it looks is told as after ①.
TEST_F(PasteTest, AWebTableFromTheMenuWithItsNotes) {
  copy(QString::fromUtf8("<meta charset=utf-8><table><tr><th>点数</th></tr><tr><td>８０</td></tr>"
                         "<tr><td>欠席</td></tr><tr><td>70</td></tr></table>"),
       QString::fromUtf8("点数 80 欠席 70"));
  paste_from_menu();
  EXPECT_EQ(name(0), "点数");
  EXPECT_EQ(count(0), 3);
  EXPECT_EQ(value(0, 1), 80);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_.front().endsWith(QString::fromUtf8("\n・点数：文字のセル 1 個（欠席 1）を 0 として読みました")))
      << messages_.front().toStdString();
}

// Pasted data is other data: the table and the plot of what was on show
// go, and ② and ③ come again one after the other.
TEST_F(PasteTest, APasteShowsNewDataAsASheetChoiceAndLoadWould) {
  plot();
  copy("", QString::fromUtf8("国語\n70\n欠席\n80\n"));
  paste_from_menu();
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  EXPECT_FALSE(window_->Picture2->isVisible());
  EXPECT_FALSE(window_->Picture3->isVisible());
  EXPECT_FALSE(window_->Command4->isEnabled());
  EXPECT_EQ(count(0), 3);
  ASSERT_EQ(notice_actions_.size(), 1u);
  EXPECT_EQ(notice_actions_[0], "文字と空白を除いて読み直す");
}

// Read again, a paste is read from what was pasted, whatever the clipboard
// holds by then.
TEST_F(PasteTest, APasteIsReadAgainFromWhatWasPasted) {
  copy("", QString::fromUtf8("国語\n70\n欠席\n80\n"));
  press_notice_action_ = true;
  paste_from_menu();
  EXPECT_EQ(count(0), 2);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_TRUE(messages_[1].endsWith(QString::fromUtf8("\n・国語：文字のセル 1 個（欠席 1）を除いて読みました")))
      << messages_[1].toStdString();

  copy("", QString::fromUtf8("x\n1\n"));
  choose(window_->Picture2, "欠測を除いて読む");  // off again
  EXPECT_EQ(name(0), "国語");
  EXPECT_EQ(count(0), 3);
}

TEST_F(PasteTest, NothingToPasteChangesNothing) {
  load();
  QGuiApplication::clipboard()->clear();
  paste_from_menu();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_.front(), QString::fromUtf8("クリップボードに貼り付けられる表がありません。表計算ソフトや Web ページで表の範囲を選んでコピーしてから、もう一度貼り付けてください。"));
  EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("五人の点数"));
  EXPECT_EQ(count(0), 5);
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

// Choosing the workbook and its sheet in the window: 開く…, a dropped file,
// 最近使ったファイル, and the sheet list beside the option buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "qt_environment.h"
#include "render/twips.h"
#include "window/recent_files.h"
#include "window/surface_widget.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;

QString shown(const fs::path& path) { return QString::fromStdString(path.string()); }

QStringList items_of(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

class OpenFilesTest : public test_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    other_ = dir_ / "三組.xlsx";
    test_support::write_workbook(other_, {test_support::data_sheet("中間", "中間テスト", {{"三組", {60, 70, 80}}}),
                                          test_support::data_sheet("データ２", "期末", {{"三組", {50, 55}}})});
  }

  // 開く… in the surface's menu, the dialog answering with `chosen`.
  void open_from_menu(const fs::path& chosen) {
    window_->sources().ask_open_path = [this, chosen](const QString& folder, const QString& filters) {
      folder_ = folder;
      EXPECT_EQ(filters, workbook_file_filters());
      return shown(chosen);
    };
    choose(window_->Picture2, "開く…");
    wait_until_idle();
  }

  QStringList recent_items() {
    const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture2));
    QStringList items;
    for (QAction* action : menu->actions()) {
      if (action->menu() == nullptr || action->text() != QString::fromUtf8("最近使ったファイル")) continue;
      for (QAction* file : action->menu()->actions()) items << file->text();
    }
    return items;
  }

  void wait_until_idle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->loading(); }, 10000)) << "the opening never ended";
  }

  fs::path other_;
  QString folder_;
};

TEST_F(OpenFilesTest, SheetListListsEverySheetInTheFreeSpaceUnderTheHintButton) {
  EXPECT_EQ(items_of(window_->sources().sheet_list()), QStringList({"サンプル", "データ１", "データ２"}));
  EXPECT_EQ(window_->sources().sheet_list()->currentText(), "サンプル");
  EXPECT_EQ(window_->sources().sheet_list()->geometry(), twips_to_pixel_rect({720, 3090, 3135, 375}));
  // Between データ作成のヒント and ②, touching neither.
  EXPECT_FALSE(window_->sources().sheet_list()->geometry().intersects(window_->Command6->geometry()));
  EXPECT_FALSE(window_->sources().sheet_list()->geometry().intersects(window_->Command3->geometry()));
}

// A choice in the list is a choice of sheet: SheetName, the first state,
// and the option button of that name.
TEST_F(OpenFilesTest, ChoosingASheetInTheListResetsTheWindowAsAnOptionButtonDoes) {
  plot();
  window_->sources().sheet_list()->activated(2);
  EXPECT_EQ(window_->form().SheetName, "データ２");
  EXPECT_EQ(window_->form().window_state(), WindowState::Fresh);
  EXPECT_FALSE(window_->Command3->isEnabled());
  EXPECT_FALSE(window_->Picture3->isVisible());
  EXPECT_TRUE(window_->Option1[2]->isChecked());

  load();
  EXPECT_EQ(window_->Label1->text(), "二組");

  click(window_->Option1[1]);
  EXPECT_EQ(window_->sources().sheet_list()->currentText(), "データ１");
}

TEST_F(OpenFilesTest, OpeningAWorkbookMakesItTheOneReadOnItsSheetOfTheSameName) {
  click(window_->Option1[2]);  // データ２, which the other workbook has too
  plot();
  open_from_menu(other_);
  EXPECT_EQ(folder_, shown(dir_.path()));
  EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
  EXPECT_EQ(window_->workbook(), other_);
  EXPECT_EQ(window_->Command2->toolTip(), QString::fromUtf8("読み込むブック: ") + shown(other_));
  EXPECT_EQ(items_of(window_->sources().sheet_list()), QStringList({"中間", "データ２"}));
  EXPECT_EQ(window_->form().SheetName, "データ２");
  EXPECT_EQ(window_->form().window_state(), WindowState::Fresh);

  load();
  EXPECT_EQ(window_->Label1->text(), "期末");
}

// A workbook without the sheet chosen opens on its first; no option
// button then names the sheet read.
TEST_F(OpenFilesTest, AWorkbookWithoutTheSheetOpensOnItsFirst) {
  open_from_menu(other_);
  EXPECT_EQ(window_->form().SheetName, "中間");
  EXPECT_EQ(window_->sources().sheet_list()->currentText(), "中間");
  for (QRadioButton* option : window_->Option1) EXPECT_FALSE(option->isChecked());
  load();
  EXPECT_EQ(window_->Label1->text(), "中間テスト");

  click(window_->Option1[3]);  // データ３: not in this workbook
  EXPECT_EQ(window_->sources().sheet_list()->currentIndex(), -1);
}

// The bundled workbook as another program saved it, in every format read:
// the list names its sheets, and ① reads the one chosen.
TEST_F(OpenFilesTest, EveryFormatOpensWithItsSheets) {
  const fs::path fixtures = fs::path(HAKOHIGE_SOURCE_DIR) / "tests" / "workbook" / "fixtures" / "bundled";
  const QStringList six = {"サンプル", "データ１", "データ２", "データ３", "データ４", "データ５"};
  const struct {
    fs::path file;
    QStringList sheets;
  } cases[] = {
      {fixtures / "bundled.ods", six},
      {fixtures / "bundled.xls", six},
      {fixtures / "utf8" / "data1.csv", {"data1"}},
      {fixtures / "sjis" / "data1.csv", {"data1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    click(window_->Option1[1]);
    open_from_menu(c.file);
    EXPECT_TRUE(messages_.empty()) << (messages_.empty() ? "" : messages_.front().toStdString());
    EXPECT_EQ(items_of(window_->sources().sheet_list()), c.sheets);
    load();
    EXPECT_EQ(window_->Label1->text(), QString::fromUtf8("数学の小テストの得点（架空のデータ）"));
    EXPECT_EQ(count(3), 38);
  }
}

TEST_F(OpenFilesTest, AFileThatCannotBeReadChangesNothing) {
  const fs::path picture = dir_ / "写真.xlsx";
  test_support::write_bytes(picture, "\x89PNG\r\n\x1a\n not a workbook");
  load();
  open_from_menu(picture);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_.front().contains("写真.xlsx")) << messages_.front().toStdString();
  EXPECT_EQ(window_->workbook(), workbook_);
  EXPECT_EQ(items_of(window_->sources().sheet_list()), QStringList({"サンプル", "データ１", "データ２"}));
  EXPECT_EQ(window_->form().window_state(), WindowState::Loaded);
  EXPECT_TRUE(recent_items().isEmpty());
}

TEST_F(OpenFilesTest, ADroppedFileIsOpened) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(shown(other_))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  wait_until_idle();
  EXPECT_EQ(window_->workbook(), other_);

  // Two files at once are no choice of one.
  mime.setUrls({QUrl::fromLocalFile(shown(other_)), QUrl::fromLocalFile(shown(workbook_))});
  QDragEnterEvent two(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &two);
  EXPECT_FALSE(two.isAccepted());
}

// Before any surface shows, a right click on the form offers the sources.
TEST_F(OpenFilesTest, TheFormsOwnMenuOffersTheSources) {
  QStringList items;
  QTimer::singleShot(0, [&items] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) items << action->text();
    menu->close();
  });
  const QPoint at = window_->Command4->geometry().bottomLeft() + QPoint(0, 40);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, window_->mapToGlobal(at));
  QApplication::sendEvent(window_.get(), &event);
  EXPECT_EQ(items, QStringList({"開く…", "最近使ったファイル", "貼り付け", "欠測を除いて読む"}));
}

// The per-user copy of the bundled workbook sits in a hidden folder, where
// nobody keeps their own files: the dialog starts at home instead.
TEST_F(OpenFilesTest, TheDialogStartsInTheWorkbooksFolderUnlessItIsHidden) {
  const fs::path hidden = dir_ / ".local" / "share" / "hakohige";
  fs::create_directories(hidden);
  fs::copy_file(workbook_, hidden / "データC2.xlsx");
  const struct {
    fs::path workbook;
    QString folder;
  } cases[] = {
      {workbook_, shown(dir_.path())},
      {hidden / "データC2.xlsx", QDir::homePath()},
      {dir_ / "消えたフォルダ" / "データC2.xlsx", QDir::homePath()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workbook.string());
    MainWindow window(c.workbook);
    window.show_message = [this](const QString&, const QString& text) { messages_.push_back(text); };
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.loading(); }, 10000));
    QString asked;
    window.sources().ask_open_path = [&asked](const QString& folder, const QString&) {
      asked = folder;
      return QString();
    };
    const std::unique_ptr<QMenu> menu(window.menus().surface_menu(window.Picture2));
    trigger(menu->actions(), "開く…");
    EXPECT_EQ(asked, c.folder);
  }
}

TEST_F(OpenFilesTest, CtrlOOpensTheDialogWhereverTheFocusIs) {
  int asked = 0;
  window_->sources().ask_open_path = [&asked](const QString&, const QString&) {
    ++asked;
    return QString();
  };
  window_->Option1[4]->setFocus();
  QTest::keyClick(window_->Option1[4], Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(window_->workbook(), workbook_);  // cancelled
}

TEST_F(OpenFilesTest, RecentFilesAreOfferedAgainNewestFirst) {
  open_from_menu(other_);
  open_from_menu(workbook_);
  EXPECT_EQ(recent_items(), QStringList({"データC2.xlsx  (" + shown(dir_.path()) + ")", "三組.xlsx  (" + shown(dir_.path()) + ")"}));

  const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture3));
  for (QAction* action : menu->actions()) {
    if (action->menu() != nullptr) action->menu()->actions().at(1)->trigger();
  }
  wait_until_idle();
  EXPECT_EQ(window_->workbook(), other_);
}

// データ作成のヒント shows how a data sheet is laid out: the workbook the
// window started with, whatever is read now.
TEST_F(OpenFilesTest, TheHintStaysWithTheWorkbookTheWindowStartedWith) {
  std::vector<fs::path> shown_books;
  MainWindow window(workbook_, [&shown_books](const fs::path& book) {
    shown_books.push_back(book);
    return QString();
  });
  window.show_message = [this](const QString&, const QString& text) { messages_.push_back(text); };
  window.sources().choose_workbook(other_);
  ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.loading(); }, 10000));
  ASSERT_EQ(window.workbook(), other_);
  QTest::mouseClick(window.Command6, Qt::LeftButton);
  EXPECT_EQ(shown_books, std::vector<fs::path>{workbook_});
}

// Kept between runs: newest first, at most eight, a missing file dropped
// without a word, a broken state file no obstacle.
TEST(RecentFilesTest, KeepsTheLastEightThatStillExist) {
  test_support::TempDir dir;
  RecentFiles recent(dir / "state" / "hakohige" / "recent-files");
  EXPECT_TRUE(recent.files().empty());
  std::vector<fs::path> files;
  for (int i = 0; i < 10; ++i) {
    files.push_back(dir / ("ブック" + std::to_string(i) + ".xlsx"));
    test_support::write_bytes(files.back(), "x");
    recent.add(files.back());
  }
  recent.add(files[5]);  // again: moves to the front
  const std::vector<fs::path> expected = {files[5], files[9], files[8], files[7], files[6], files[4], files[3], files[2]};
  EXPECT_EQ(recent.files(), expected);

  fs::remove(files[9]);
  EXPECT_EQ(RecentFiles(recent.state_file()).files(),
            std::vector<fs::path>({files[5], files[8], files[7], files[6], files[4], files[3], files[2]}));

  test_support::write_bytes(recent.state_file(), std::string("\0\xff garbage\nrelative/path.xlsx\n", 29));
  EXPECT_TRUE(recent.files().empty());
  recent.add(files[0]);
  EXPECT_EQ(recent.files(), std::vector<fs::path>({files[0]}));
}

TEST(RecentFilesTest, StateFileFollowsXdgStateHome) {
  const QByteArray state_home = qgetenv("XDG_STATE_HOME");
  const QByteArray home = qgetenv("HOME");
  qputenv("XDG_STATE_HOME", "/somewhere/state");
  EXPECT_EQ(RecentFiles::default_state_file(), fs::path("/somewhere/state/hakohige/recent-files"));
  qputenv("XDG_STATE_HOME", "relative/state");  // not absolute: ignored, as XDG says
  qputenv("HOME", "/home/teacher");
  EXPECT_EQ(RecentFiles::default_state_file(), fs::path("/home/teacher/.local/state/hakohige/recent-files"));
  qputenv("XDG_STATE_HOME", state_home);
  qputenv("HOME", home);
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

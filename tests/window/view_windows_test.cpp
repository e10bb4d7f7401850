// The teaching views' windows as a user meets them: opened from the menu or
// by their keys, following the data, their switches kept, and what they save,
// copy and print.
#include "window/view_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "case_table.h"
#include "figures/figure_layout.h"
#include "qt_environment.h"
#include "render/picture_export.h"
#include "render/surface_frame.h"
#include "shown_elements.h"
#include "views/horizontal_view.h"
#include "window/surface_widget.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;

QByteArray contents(const fs::path& path) {
  QFile file(QString::fromStdString(path.string()));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The horizontal view's model behind its window, and the extras it drew with.
const HorizontalView& horizontal_of(const ViewWindow* window) {
  return static_cast<const HorizontalView&>(window->view());
}
const HorizontalExtras& extras_of(const ViewWindow* window) { return horizontal_of(window).extras(); }

class ViewWindowsTest : public test_support::WindowFixture {
 protected:
  ViewWindows& views() { return window_->views(); }

  // Chooses an item of the table's menu, with the column under the mouse.
  void choose(const char* item, int column = -1) { WindowFixture::choose(window_->Picture2, item, column); }

  void trigger(ViewWindow* view, const char* text) { WindowFixture::trigger(view->figure_actions(), text); }

  void type(QLineEdit* field, const QString& text) {
    field->setText(text);
    emit field->editingFinished();
  }
};

TEST_F(ViewWindowsTest, EachOpensFromTheMenuWithItsKeyShown) {
  EXPECT_EQ(views().window("statistics"), nullptr);  // nothing is made before it is asked for
  const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture3));
  QStringList shown;
  for (QAction* action : menu->actions()) {
    if (!action->shortcut().isEmpty()) shown << action->text() + " " + action->shortcut().toString();
  }
  EXPECT_EQ(shown.join('|').toStdString(),
            "開く… Ctrl+O|貼り付け Ctrl+V|"
            "統計量の一覧… Ctrl+Shift+L|横向きの箱ひげ図… Ctrl+Shift+H|四分位数の求め方… Ctrl+Shift+K|"
            "度数分布表… Ctrl+Shift+F|四分位数の求め方の違い… Ctrl+Shift+M|散布図と相関係数… Ctrl+Shift+R|"
            "相関係数の求め方… Ctrl+Shift+J|相関係数の一覧… Ctrl+Shift+A|仮説検定（コイン投げ）… Ctrl+Shift+T");

  choose("統計量の一覧…");
  choose("横向きの箱ひげ図…");
  choose("四分位数の求め方…");
  const std::vector<std::pair<ViewWindow*, const char*>> windows = {
      {views().window("statistics"), "統計量の一覧"}, {views().window("horizontal"), "横向きの箱ひげ図"}, {views().window("quartiles"), "四分位数の求め方"}};
  for (const auto& [view, title] : windows) {
    ASSERT_NE(view, nullptr) << title;
    EXPECT_TRUE(view->isVisible()) << title;
    EXPECT_TRUE(view->isWindow()) << title;
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8(title));
  }
}

TEST_F(ViewWindowsTest, TheKeysOpenThemFromTheMainWindow) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(views().window("statistics"), nullptr);
  EXPECT_TRUE(views().window("statistics")->isVisible());
  for (const Qt::Key key : {Qt::Key_H, Qt::Key_K}) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), key, Qt::ControlModifier | Qt::ShiftModifier);
  }
  ASSERT_NE(views().window("horizontal"), nullptr);
  ASSERT_NE(views().window("quartiles"), nullptr);
  EXPECT_TRUE(views().window("horizontal")->isVisible());
  EXPECT_TRUE(views().window("quartiles")->isVisible());
}

// The quartiles' key takes the series under the mouse, as the menu does.
TEST_F(ViewWindowsTest, TheQuartilesKeyTakesTheColumnUnderTheMouse) {
  click(window_->Option1[2]);  // B組 and C組
  plot();
  SurfaceWidget* plot = window_->Picture3;
  const double middle_of_column_1 = kFirstColumnLeft + 1.5 * column_width(plot->view().surface->ScaleWidth());
  const QPoint at(static_cast<int>(twips_to_pixels(middle_of_column_1, plot->logicalDpiX())) + kFramePixels, 40);
  ASSERT_EQ(plot->column_at(at), 1);
  QCursor::setPos(plot->mapToGlobal(at));
  if (QCursor::pos() != plot->mapToGlobal(at)) GTEST_SKIP() << "the platform does not move the mouse";
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(views().window("quartiles"), nullptr);
  EXPECT_EQ(views().window("quartiles")->shown_series(), 1);
}

// From ① on, whether or not ② has run; a sheet chosen takes them back to
// the note, as it takes the main window back to its first state.
TEST_F(ViewWindowsTest, TheyFollowTheLoadedData) {
  choose("統計量の一覧…");
  ViewWindow* list = views().window("statistics");
  EXPECT_TRUE(list->canvas()->views().empty());
  EXPECT_EQ(list->note(), QString::fromUtf8("①「データの読み込み」でデータを読み込むと、ここに表示されます。"));
  for (QAction* action : list->figure_actions()) EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();

  load();
  ASSERT_EQ(list->canvas()->views().size(), 1u);
  EXPECT_TRUE(list->note().isEmpty());
  trigger(list, "タブ区切りでコピー");
  const QString five = QApplication::clipboard()->text();
  EXPECT_TRUE(five.contains(QString::fromUtf8("\nA組\t5\t5\t8\t")));  // count, mean, variance of 7 3 9 1 5

  click(window_->Option1[2]);
  EXPECT_TRUE(list->canvas()->views().empty());
  load();
  trigger(list, "タブ区切りでコピー");
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("B組\t2\t1.5\t0.25\t0.5\t")));
  EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("C組\t2\t3.5\t0.25\t0.5\t")));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ViewWindowsTest, TheHorizontalSwitchesAreOffUntilChosenAndKeptForTheRun) {
  load();
  choose("横向きの箱ひげ図…");
  ViewWindow* plot = views().window("horizontal");
  for (QCheckBox* box : {plot->check_box("histogram"), plot->check_box("dots"), plot->check_box("outliers"), plot->check_box("mean")}) {
    EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
  }
  // The defaults, the axis step and bottom, stand in the empty entries.
  EXPECT_EQ(plot->entry("class-width")->placeholderText(), QStringLiteral("1"));  // 1 to 9
  EXPECT_EQ(plot->entry("class-start")->placeholderText(), QStringLiteral("1"));

  plot->check_box("histogram")->setChecked(true);
  plot->check_box("mean")->setChecked(true);
  type(plot->entry("class-width"), QString::fromUtf8("２"));  // full-width digits count
  EXPECT_TRUE(extras_of(plot).histogram);
  EXPECT_TRUE(extras_of(plot).mean);
  EXPECT_EQ(extras_of(plot).class_width, 2.0);
  EXPECT_EQ(extras_of(plot).class_start, std::nullopt);
  EXPECT_FALSE(test_support::shown(horizontal_of(plot).picture().Bars).empty());

  plot->close();
  click(window_->Option1[1]);
  load();
  choose("横向きの箱ひげ図…");
  EXPECT_EQ(views().window("horizontal"), plot);
  EXPECT_TRUE(plot->check_box("histogram")->isChecked());
  EXPECT_TRUE(plot->check_box("mean")->isChecked());
  EXPECT_FALSE(plot->check_box("dots")->isChecked());
  EXPECT_EQ(extras_of(plot).class_width, 2.0);
  EXPECT_EQ(plot->entry("class-width")->placeholderText(), QStringLiteral("4"));  // 1 to 40 now
  EXPECT_TRUE(plot->note().isEmpty());
  EXPECT_FALSE(test_support::shown(horizontal_of(plot).picture().Bars).empty());
}

// An entry that is no number says so and keeps the classes as they were.
TEST_F(ViewWindowsTest, AClassEntryThatIsNoNumberSaysWhatToType) {
  load();
  choose("横向きの箱ひげ図…");
  ViewWindow* plot = views().window("horizontal");
  plot->check_box("histogram")->setChecked(true);
  type(plot->entry("class-start"), "1");
  struct Case {
    QLineEdit* field;
    const char* typed;
    const char* note;
  };
  const Case cases[] = {
      {plot->entry("class-width"), "abc", "階級の幅「abc」は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。"},
      {plot->entry("class-width"), "-2", "階級の幅「-2」は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。"},
      {plot->entry("class-start"), "1e999", "最初の階級の下端「1e999」は使えません。数を入れてください（空にすると目盛りの最小）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(c.field, QString::fromUtf8(c.typed));
    EXPECT_EQ(plot->note(), QString::fromUtf8(c.note));
    EXPECT_EQ(extras_of(plot).class_width, std::nullopt);
    EXPECT_EQ(extras_of(plot).class_start, 1.0);
    type(c.field, c.field == plot->entry("class-start") ? "1" : "");
    EXPECT_TRUE(plot->note().isEmpty());
  }
  // A number that makes too many classes: the figure goes without them, and says why.
  type(plot->entry("class-width"), "0.01");
  EXPECT_EQ(plot->note(), QString::fromUtf8("階級の幅 0.01 では階級が多すぎるか、値に比べて細かすぎます（100 個まで）。幅を大きくしてください。"));
  EXPECT_TRUE(test_support::shown(horizontal_of(plot).picture().Bars).empty());
  EXPECT_TRUE(messages_.empty());
}

// The case table of typed classes, which the engine's and the command
// line's tests read too.
TEST_F(ViewWindowsTest, TheClassEntriesReadAsEveryEditionReadsThem) {
  load();
  choose("横向きの箱ひげ図…");
  ViewWindow* plot = views().window("horizontal");
  plot->check_box("histogram")->setChecked(true);
  const auto read = [](const std::string& cell) -> std::optional<double> {
    if (cell == "default" || cell == "-") return std::nullopt;
    return std::stod(cell);
  };
  for (const test_support::CaseRow& row : test_support::read_case_table("class_entries.tsv")) {
    ASSERT_EQ(row.size(), 6u);
    SCOPED_TRACE(row[0] + " / " + row[1]);
    type(plot->entry("class-width"), "");
    type(plot->entry("class-start"), "");
    type(plot->entry("class-width"), QString::fromStdString(row[0]));
    type(plot->entry("class-start"), QString::fromStdString(row[1]));
    EXPECT_EQ(plot->note().toStdString(), row[5] == "-" ? "" : row[5]);
    if (row[3] == "-") continue;  // refused: the classes stay as they were
    EXPECT_EQ(extras_of(plot).class_width, read(row[3]));
    EXPECT_EQ(extras_of(plot).class_start, read(row[4]));
  }
}

// The coin test's window before any data: its entries and switches as
// typed, the table of a seed as the command line and the page give it
// (tests/app/cli_test.cpp, tests/web/engine.test.mjs), copied as text.
TEST_F(ViewWindowsTest, TheCoinTestFromItsEntries) {
  choose("仮説検定（コイン投げ）…");
  ViewWindow* coin = views().window("coin");
  ASSERT_NE(coin, nullptr);
  type(coin->entry("trials"), "２０");
  type(coin->entry("observed"), "15");
  type(coin->entry("seed"), "7");
  coin->check_box("both")->setChecked(true);
  EXPECT_EQ(coin->note().toStdString(), "");
  trigger(coin, "タブ区切りでコピー");
  QStringList counts;
  for (const QString& line : QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts).mid(1)) {
    counts << line.split('\t').value(1);
  }
  EXPECT_EQ(counts.join(','), QStringLiteral("0,0,0,0,7,14,37,79,115,155,170,167,121,79,31,19,5,1,0,0,0"));
  type(coin->entry("p"), "1/0");
  EXPECT_EQ(coin->note().toStdString(),
            "表が出る確率「1/0」は使えません。0 から 1 までの数か分数（0.5 や 1/2）を入れてください。");
}

// 「表示する桁」 from either menu rounds the list (and its copy) from then
// on, for every sheet of the run; the summary table keeps its numbers.
TEST_F(ViewWindowsTest, TheDigitsChosenRoundTheListForTheRun) {
  const auto choose_digits = [this](const std::unique_ptr<QMenu>& menu, const char* item) {
    for (QAction* action : menu->actions()) {
      if (action->menu() && action->text() == QString::fromUtf8("表示する桁")) return WindowFixture::trigger(action->menu()->actions(), item);
    }
    ADD_FAILURE() << "no 表示する桁";
  };
  load();
  click(window_->Command3);
  choose("統計量の一覧…");
  ViewWindow* list = views().window("statistics");
  choose_digits(std::unique_ptr<QMenu>(window_->menus().surface_menu(window_->Picture2)), "小数第２位まで（四捨五入）");
  trigger(list, "タブ区切りでコピー");
  EXPECT_TRUE(QApplication::clipboard()->text().contains(
      QString::fromUtf8("\nA組\t5\t5.00\t8.00\t2.83\t1.00\t2.00\t5.00\t8.00\t9.00\t8.00\t6.00\t3.00\tなし\n")))
      << QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(window_->form().Picture2.surface.Visible, true);
  EXPECT_EQ(summary_of(*window_->form().summaries, 0)->five.lower_quartile.value, 2);

  click(window_->Option1[2]);
  load();
  trigger(list, "タブ区切りでコピー");
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromUtf8("\nB組\t2\t1.50\t0.25\t0.50\t")));

  // The submenu shows the choice, and takes another.
  const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture2));
  QStringList checked;
  for (QAction* action : menu->actions()) {
    if (!action->menu()) continue;
    for (QAction* item : action->menu()->actions()) {
      if (item->isChecked()) checked << item->text();
    }
  }
  EXPECT_EQ(checked.join('|').toStdString(), "小数第２位まで（四捨五入）");
  choose_digits(menu, "計算したまま");
  trigger(list, "タブ区切りでコピー");
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromUtf8("\nB組\t2\t1.5\t0.25\t0.5\t")));
}

TEST_F(ViewWindowsTest, TheQuartilesAreOfTheColumnUnderTheMouseOrTheOneChosen) {
  click(window_->Option1[2]);  // B組 and C組
  plot();
  choose("四分位数の求め方…", 1);
  ViewWindow* steps = views().window("quartiles");
  EXPECT_EQ(steps->shown_series(), 1);
  EXPECT_EQ(steps->series_list()->currentText(), QString::fromUtf8("C組"));
  ASSERT_EQ(steps->series_list()->count(), 2);

  steps->series_list()->setCurrentIndex(0);
  emit steps->series_list()->activated(0);
  EXPECT_EQ(steps->shown_series(), 0);
  choose("四分位数の求め方…", 5);  // no series there: the one chosen stays
  EXPECT_EQ(steps->shown_series(), 0);
  choose("四分位数の求め方…", 1);

  // A sheet without that column shows its first series; back again, the
  // one chosen.
  click(window_->Option1[0]);
  load();
  EXPECT_EQ(steps->shown_series(), 0);
  EXPECT_EQ(steps->series_list()->currentText(), QString::fromUtf8("A組"));
  click(window_->Option1[2]);
  load();
  EXPECT_EQ(steps->shown_series(), 1);
}

// Two series lists, each choosing its own; the controls in rows as the
// view starts them, so that eleven fit a narrow window.
TEST_F(ViewWindowsTest, TheScatterChoosesXAndYApart) {
  click(window_->Option1[2]);  // B組 and C組
  load();
  choose("散布図と相関係数…");
  ViewWindow* scatter = views().window("scatter");
  QComboBox* x = scatter->series_list("x");
  QComboBox* y = scatter->series_list("y");
  ASSERT_TRUE(x != nullptr && y != nullptr);
  EXPECT_EQ(x->currentText(), QString::fromUtf8("B組"));
  EXPECT_EQ(y->currentText(), QString::fromUtf8("C組"));
  y->setCurrentIndex(0);
  emit y->activated(0);
  EXPECT_EQ(scatter->view().shown().choices.at(1).series, 0);
  EXPECT_EQ(x->currentText(), QString::fromUtf8("B組"));
  EXPECT_EQ(y->currentText(), QString::fromUtf8("B組"));
  scatter->show();
  QApplication::processEvents();
  EXPECT_GT(scatter->check_box("slope-line")->y(), x->y());
  EXPECT_GT(scatter->entry("x-a")->y(), scatter->check_box("slope-line")->y());
  // Its statistics copy as text, r of a series with itself 1.
  trigger(scatter, "タブ区切りでコピー");
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QString::fromUtf8("相関係数 r\t1\t\n")))
      << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(ViewWindowsTest, TheSlopeReadsAsEveryEditionReadsIt) {
  click(window_->Option1[2]);  // B組 and C組
  load();
  choose("散布図と相関係数…");
  ViewWindow* scatter = views().window("scatter");
  scatter->check_box("slope-line")->setChecked(true);
  for (const test_support::CaseRow& row : test_support::read_case_table("slope_entries.tsv")) {
    SCOPED_TRACE(row.at(0));
    type(scatter->entry("slope"), QString::fromStdString(row.at(0)));
    EXPECT_EQ(scatter->note().toStdString(), row.at(3) == "-" ? "" : row.at(3));
    if (row.at(2) != "-") {
      EXPECT_EQ(scatter->view().shown().choices.at(5).number, std::stod(row.at(2)));
    }
  }
}

TEST_F(ViewWindowsTest, TheyExportCopyAndPrintAsTheOtherFigures) {
  load();
  choose("統計量の一覧…");
  choose("横向きの箱ひげ図…");
  choose("四分位数の求め方…");
  QString suggested;
  fs::path answer;
  window_->figure_actions().ask_save_path = [&](const QString& offered, const QString&, QString*) {
    suggested = offered;
    return QString::fromStdString(answer.string());
  };
  const std::vector<std::tuple<ViewWindow*, const char*, const char*, const char*>> cases = {
      {views().window("statistics"), "一覧.png", "\x89PNG", "/統計量の一覧.png"},
      {views().window("horizontal"), "横.svg", "<?xml", "/横向きの箱ひげ図.png"},
      {views().window("quartiles"), "求め方.pdf", "%PDF-", "/四分位数の求め方.png"},
  };
  for (const auto& [view, file, magic, offered] : cases) {
    SCOPED_TRACE(file);
    answer = dir_ / file;
    trigger(view, "画像として保存…");
    EXPECT_TRUE(contents(answer).startsWith(magic));
    EXPECT_TRUE(suggested.endsWith(QString::fromUtf8(offered))) << suggested.toStdString();

    QApplication::clipboard()->clear();
    trigger(view, "コピー");
    // With the data title above the figure, as every saved or copied figure.
    EXPECT_EQ(QApplication::clipboard()->image().size(),
              picture_image(view->canvas()->views(), 2, figure_caption(window_->form())).size());
  }
  EXPECT_EQ(QImage(QString::fromStdString((dir_ / "一覧.png").string())).size(),
            picture_image(views().window("statistics")->canvas()->views(), 2, figure_caption(window_->form())).size());

  const fs::path printed = dir_ / "印刷.pdf";
  window_->figure_actions().ask_print_setup = [&printed](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed.string()));
    return true;
  };
  trigger(views().window("quartiles"), "印刷…");
  EXPECT_TRUE(contents(printed).startsWith("%PDF-"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ViewWindowsTest, TheListSavesAsCsvWithAByteOrderMark) {
  load();
  choose("統計量の一覧…");
  ViewWindow* list = views().window("statistics");
  fs::path answer = dir_ / "一覧";
  list->ask_csv_path = [&answer](const QString&) { return QString::fromStdString(answer.string()); };
  trigger(list, "CSV で保存…");
  const QByteArray csv = contents(dir_ / "一覧.csv");  // the extension added
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF" "系列名,個数,平均値,分散,標準偏差,")) << csv.left(60).toStdString();
  EXPECT_TRUE(csv.contains("\r\nA組,5,5,8,"));
  EXPECT_TRUE(messages_.empty());

  answer = dir_ / "無い" / "一覧.csv";
  trigger(list, "CSV で保存…");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].startsWith(QString::fromStdString("「" + answer.string() + "」を書き込み用に開けません（")))
      << messages_[0].toStdString();
}

// The steps of many values are far higher than wide: they print upright.
TEST_F(ViewWindowsTest, ATallFigurePrintsUpright) {
  std::vector<double> many;
  for (int i = 1; i <= 200; ++i) many.push_back(i);
  test_support::write_workbook(workbook_, {test_support::data_sheet("サンプル", "多い", {{"A組", many}})});
  load();
  std::vector<QPageLayout::Orientation> printed;
  window_->figure_actions().ask_print_setup = [&printed](QPrinter& printer) {
    printed.push_back(printer.pageLayout().orientation());
    return false;
  };
  choose("四分位数の求め方…");
  trigger(views().window("quartiles"), "印刷…");
  choose("横向きの箱ひげ図…");
  trigger(views().window("horizontal"), "印刷…");
  EXPECT_EQ(printed, (std::vector<QPageLayout::Orientation>{QPageLayout::Portrait, QPageLayout::Landscape}));
}

// The figure grows with its window, as the form does with its own.
TEST_F(ViewWindowsTest, TheFigureScalesWithTheWindow) {
  load();
  choose("横向きの箱ひげ図…");
  choose("四分位数の求め方…");
  for (ViewWindow* view : std::initializer_list<ViewWindow*>{views().window("horizontal"), views().window("quartiles")}) {
    view->resize(900, 600);
    QApplication::processEvents();
    const QRect small = test_support::ink_box(view->canvas()->grab().toImage(), view->canvas()->rect(), Qt::white);
    view->resize(1800, 1200);
    QApplication::processEvents();
    const QRect large = test_support::ink_box(view->canvas()->grab().toImage(), view->canvas()->rect(), Qt::white);
    EXPECT_GT(large.width(), small.width() * 3 / 2) << view->windowTitle().toStdString();
    EXPECT_GT(large.height(), small.height() * 3 / 2) << view->windowTitle().toStdString();
  }
}

// Opened, used and closed again, the views leave every pixel of the main
// window as it was.
TEST_F(ViewWindowsTest, WithTheViewsClosedTheMainWindowIsAsItWas) {
  plot();
  const QImage before = window_->grab().toImage();
  choose("統計量の一覧…");
  choose("横向きの箱ひげ図…");
  views().window("horizontal")->check_box("outliers")->setChecked(true);
  choose("四分位数の求め方…", 0);
  for (ViewWindow* view : std::initializer_list<ViewWindow*>{views().window("statistics"), views().window("horizontal"), views().window("quartiles")}) {
    view->close();
  }
  EXPECT_EQ(window_->grab().toImage(), before);
  EXPECT_FALSE(window_->form().extras.outliers);
  EXPECT_EQ(test_support::shown(window_->form().Picture3.Boxes).size(), 1u);
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

// The surfaces' context menu, their column tooltip and 終了, as a user
// meets them in the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "form/column_tooltip.h"
#include "qt_environment.h"
#include "render/picture_export.h"
#include "window/surface_widget.h"
#include "window_fixture.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;

QByteArray head(const fs::path& path, int n) {
  QFile file(QString::fromStdString(path.string()));
  return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
}

int visible_marks(const ElementArray<MarkElement>& marks) {
  int n = 0;
  for (int i = 0; i < marks.size(); ++i) n += marks.exists(i) && marks[i].Visible;
  return n;
}

class SurfaceMenuTest : public test_support::WindowFixture {
 protected:
  // The save dialog answers with a name typed into it and a filter chosen.
  void answer_save_dialog(const fs::path& typed, const QString& filter) {
    window_->figure_actions().ask_save_path = [this, typed, filter](const QString& suggested, const QString& filters,
                                                   QString* selected) {
      suggested_ = suggested;
      EXPECT_EQ(filters, picture_file_filter());
      *selected = filter;
      return QString::fromStdString(typed.string());
    };
  }

  QString suggested_;
};

TEST_F(SurfaceMenuTest, SaveGivesANameWithoutExtensionThatOfTheChosenFilter) {
  plot();
  const QString png = QString::fromUtf8("PNG 画像 (*.png)");
  const QString svg = QString::fromUtf8("SVG 画像 (*.svg)");
  const QString pdf = QString::fromUtf8("PDF 文書 (*.pdf)");
  struct Case {
    const char* typed;
    QString filter;
    const char* written;
    const char* magic;
  };
  const Case cases[] = {
      {"表", svg, "表.svg", "<?xml"},        {"図", pdf, "図.pdf", "%PDF-"},
      {"図2", png, "図2.png", "\x89PNG"},    {"図3.", png, "図3.png", "\x89PNG"},
      {"typed.svg", png, "typed.svg", "<?xml"},  // an extension typed wins
      {"図4", QString(), "図4.png", "\x89PNG"},   // no filter told
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    answer_save_dialog(dir_ / c.typed, c.filter);
    choose(window_->Picture3, "画像として保存…");
    EXPECT_TRUE(head(dir_ / c.written, 5).startsWith(c.magic));
    EXPECT_TRUE(suggested_.endsWith(QString::fromUtf8("/箱ひげ図.png"))) << suggested_.toStdString();
  }
  EXPECT_TRUE(messages_.empty());

  // The table's menu saves the table alone.
  answer_save_dialog(dir_ / "table", png);
  choose(window_->Picture2, "画像として保存…");
  EXPECT_TRUE(suggested_.endsWith(QString::fromUtf8("/四分位数.png")));
  EXPECT_EQ(QImage(QString::fromStdString((dir_ / "table.png").string())).size(),
            picture_image({window_->Picture2->view()}, 2, figure_caption(window_->form())).size());

  // Cancelled: nothing written, nothing said.
  const auto files = std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator());
  answer_save_dialog("", png);
  choose(window_->Picture3, "画像として保存…");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), files);
  EXPECT_TRUE(messages_.empty());

  // A folder that is not there: the message names the file.
  answer_save_dialog(dir_ / "無い" / "図", png);
  choose(window_->Picture3, "画像として保存…");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].startsWith(
      QString::fromStdString("「" + (dir_ / "無い" / "図.png").string() + "」を書き込み用に開けません（")))
      << messages_[0].toStdString();
}

// The picture with its title line, and the table as text for a worksheet.
TEST_F(SurfaceMenuTest, CopyPutsTheSurfaceAndTheTableOnTheClipboard) {
  plot();
  const FigureCaption caption = figure_caption(window_->form());
  EXPECT_EQ(caption.title, "五人の点数");
  EXPECT_EQ(caption.sheet, "サンプル");
  for (SurfaceWidget* surface : {window_->Picture2, window_->Picture3}) {
    QApplication::clipboard()->clear();
    choose(surface, "コピー");
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), picture_image({surface->view()}, 2, caption).size());
    EXPECT_GT(copied.height(), picture_image({surface->view()}).height()) << "a title line above the figure";
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("(点)\tA組\n最大値\t9\n第３四分位数\t8\n第２四分位数\t5\n第１四分位数\t2\n最小値\t1\n"));
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SurfaceMenuTest, PrintGoesToThePrinterTheDialogSetUp) {
  plot();
  const fs::path printed = dir_ / "印刷.pdf";
  int asked = 0;
  const auto print_to = [&](const fs::path& file, bool accept) {
    window_->figure_actions().ask_print_setup = [&asked, file, accept](QPrinter& printer) {
      ++asked;
      EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(file.string()));
      return accept;
    };
  };
  print_to(printed, true);
  choose(window_->Picture3, "印刷…");
  EXPECT_EQ(head(printed, 5), "%PDF-");
  EXPECT_TRUE(messages_.empty());

  print_to(dir_ / "やめた.pdf", false);
  choose(window_->Picture2, "印刷…");
  EXPECT_FALSE(fs::exists(dir_ / "やめた.pdf"));
  EXPECT_TRUE(messages_.empty());

  const fs::path nowhere = dir_ / "無い" / "印刷.pdf";
  print_to(nowhere, true);
  choose(window_->Picture2, "印刷…");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], QString::fromStdString("「" + nowhere.string() +
                                                 "」に印刷を始められませんでした。プリンターの接続と印刷の設定を確かめてください。"));
  EXPECT_EQ(asked, 3);
}

// Switched on while no plot is shown, the extras draw nothing and wait for
// the next ③; with a plot on show they redraw it at once.
TEST_F(SurfaceMenuTest, ExtrasWithoutAPlotAreKeptForTheNextOne) {
  const PlotPicture& plot = window_->form().Picture3;
  click(window_->Option1[1]);  // one outlier, 40
  load();
  click(window_->Command3);
  choose(window_->Picture3, "外れ値を表示");
  choose(window_->Picture3, "平均値を表示");
  EXPECT_TRUE(window_->form().extras.outliers);
  EXPECT_TRUE(window_->form().extras.mean);
  EXPECT_FALSE(window_->Picture3->isVisible());
  EXPECT_EQ(visible_marks(plot.OutlierMarks) + visible_marks(plot.MeanMarks), 0);

  click(window_->Command4);
  EXPECT_TRUE(window_->Picture3->isVisible());
  EXPECT_EQ(visible_marks(plot.OutlierMarks), 1);
  EXPECT_EQ(visible_marks(plot.MeanMarks), 1);
  const std::unique_ptr<QMenu> menu(window_->menus().surface_menu(window_->Picture3));
  for (QAction* action : menu->actions()) {
    if (action->text() == QString::fromUtf8("外れ値を表示") || action->text() == QString::fromUtf8("平均値を表示")) {
      EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
    }
  }

  choose(window_->Picture3, "外れ値を表示");
  EXPECT_EQ(visible_marks(plot.OutlierMarks), 0);
  EXPECT_EQ(visible_marks(plot.MeanMarks), 1);
}

// A right click opens the surface's own menu.
TEST_F(SurfaceMenuTest, RightClickOpensTheMenuOfTheSurface) {
  plot();
  const auto items_shown = [](SurfaceWidget* surface) {
    QStringList items;
    QTimer::singleShot(0, [&items] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) items << (action->isSeparator() ? "-" : action->text());
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), surface->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(surface, &event);
    return items.join('|').toStdString();
  };
  EXPECT_EQ(items_shown(window_->Picture2),
            "開く…|最近使ったファイル|貼り付け|欠測を除いて読む|-|画像として保存…|コピー|印刷…|-|このデータを共有…|-|統計量の一覧…|横向きの箱ひげ図…|ヒストグラムだけ…|四分位数の求め方…"
            "|度数分布表…|四分位数の求め方の違い…|散布図と相関係数…|相関係数の求め方…|相関係数の一覧…|仮説検定（コイン投げ）…"
            "|表示する桁|-|全画面表示|発表用の表示");
  EXPECT_EQ(items_shown(window_->Picture3),
            "開く…|最近使ったファイル|貼り付け|欠測を除いて読む|-|画像として保存…|コピー|印刷…|-|このデータを共有…|-|統計量の一覧…|横向きの箱ひげ図…|ヒストグラムだけ…|四分位数の求め方…"
            "|度数分布表…|四分位数の求め方の違い…|散布図と相関係数…|相関係数の求め方…|相関係数の一覧…|仮説検定（コイン投げ）…"
            "|表示する桁|-|外れ値を表示|平均値を表示|目盛りを整える|-|全画面表示|発表用の表示");
}

// The tooltip tells of the column under the mouse: the frame's two pixels
// come first, and a pixel belongs to the column that holds its middle.
TEST_F(SurfaceMenuTest, TooltipNamesTheColumnUnderTheMouse) {
  if (window_->logicalDpiX() != 96) GTEST_SKIP() << "the pixels below are those of 96 DPI";
  // Series k has k + 1 values, so that each column's tooltip is its own.
  std::vector<std::pair<std::string, std::vector<double>>> twelve;
  for (const char* name : {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"}) {
    twelve.push_back({name, {}});
    for (std::size_t i = 0; i < twelve.size(); ++i) twelve.back().second.push_back(static_cast<double>(i));
  }
  test_support::write_workbook(workbook_, {test_support::data_sheet("サンプル", "十二組", twelve)});
  plot();

  // The surfaces are 1041 pixels wide: 2 of frame, then the inner area,
  // where column k spans 1800 + k × 15555 / 14.6 twips, 15 to the pixel.
  const struct {
    int x;
    int column;  // -1: no tooltip
  } cases[] = {{0, -1}, {1, -1}, {121, -1}, {122, 0}, {192, 0}, {193, 1}, {263, 1}, {973, 11}, {974, -1}, {1040, -1}};
  for (SurfaceWidget* surface : {window_->Picture2, window_->Picture3}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(surface->objectName().toStdString() + " x " + std::to_string(c.x));
      // Gone at once, not after the fade a hideText() leaves it.
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel")) w->hide();
      }
      const QPoint at(c.x, 30);
      QHelpEvent event(QEvent::ToolTip, at, surface->mapToGlobal(at));
      QApplication::sendEvent(surface, &event);
      const QString expected =
          c.column < 0 ? QString() : QString::fromStdString(tooltip_at_column(window_->form(), c.column));
      EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), expected);
    }
  }
}

TEST_F(SurfaceMenuTest, EndClosesTheWindowAndQuits) {
  QTimer::singleShot(0, [this] { click(window_->Command1); });
  QTimer::singleShot(5000, [] { QApplication::exit(1); });  // never wait for ever
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  return hakohige::test_support::run_with_application<QApplication>(argc, argv);
}

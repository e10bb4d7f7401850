#include "render/picture_export.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "figures/pictures.h"
#include "qt_environment.h"
#include "render/fonts.h"
#include "render/picture_print.h"
#include "render/surface_frame.h"
#include "svg/svg_picture.h"

namespace hakohige {
namespace {

// Export needs no widgets: a QGuiApplication only.
const auto* const kApp = testing::AddGlobalTestEnvironment(new test_support::QtEnvironment<QGuiApplication>);

const QColor kWhite(255, 255, 255);

// Both figures as the window leaves them, with a few texts and lines, and a
// large text at a known place for comparing the formats.
class Export : public testing::Test {
 protected:
  Export() {
    const QSizeF table_inner = inner_size_twips({15615, 3390});
    const QSizeF plot_inner = inner_size_twips({15615, 5415});
    table.surface.set_inner_size(single(table_inner.width()), single(table_inner.height()));
    plot.surface.set_inner_size(single(plot_inner.width()), single(plot_inner.height()));
    table.surface.CurrentX = 500;
    table.surface.CurrentY = 660;
    table.surface.Print("最大値");
    table.surface.CurrentX = 1850;
    table.surface.CurrentY = 111;
    table.surface.Print(CellValue::of_text("１組"));
    plot.Boxes[0] = {2000, 2100, 600, 1600, true, true};
    plot.surface.CurrentX = 6000;
    plot.surface.CurrentY = 1500;
    plot.surface.FontSize = 36;
    plot.surface.Print("箱ひげ");
    EXPECT_TRUE(dir.isValid());
  }

  std::vector<PictureView> views() const { return {table.view(), plot.view()}; }
  QString path(const QString& name) const { return dir.filePath(name); }
  QByteArray contents(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Where the large text lies in a picture at scale 1: the plot's frame top
  // is below the table's frame, the gap and the margin.
  QRect big_text_area() const {
    const double plot_top = 8 + framed_size_pixels(table.surface).height() + 22 + kFramePixels;
    return QRect(8 + kFramePixels + 6000 / 15 - 10, static_cast<int>(plot_top) + 1500 / 15 - 10, 260, 80);
  }

  TablePicture table;
  PlotPicture plot;
  QTemporaryDir dir;
};

TEST_F(Export, WritesEachFormatByItsExtension) {
  const QSize picture = pictures_size(views()).toSize();
  EXPECT_EQ(picture, QSize(1041 + 16, 226 + 22 + 361 + 16));

  struct Case {
    const char* name;
    const char* magic;
  };
  for (const Case& c : {Case{"figure.png", "\x89PNG"}, Case{"figure.SVG", "<?xml"}, Case{"figure.Pdf", "%PDF-"}}) {
    SCOPED_TRACE(c.name);
    QString error;
    ASSERT_TRUE(export_pictures(views(), path(c.name), 2, &error)) << error.toStdString();
    EXPECT_TRUE(contents(c.name).startsWith(c.magic));
  }
  QImage png(path("figure.png"));
  EXPECT_EQ(png.size(), picture * 2);
  EXPECT_EQ(png.dotsPerMeterX(), 7559);  // 192 DPI: the window's size where honoured

  const QByteArray svg = contents("figure.SVG");
  EXPECT_TRUE(QSvgRenderer(svg).isValid());
  EXPECT_TRUE(svg.contains("最大値")) << "text stays text";
  EXPECT_TRUE(svg.contains("１組"));
  EXPECT_TRUE(svg.contains("viewBox=\"0 0 1057 625\""));
}

TEST_F(Export, PdfEmbedsItsFont) {
  ASSERT_TRUE(export_pictures(views(), path("figure.pdf"), 1, nullptr));
  const QString pdffonts = QStandardPaths::findExecutable("pdffonts");
  if (pdffonts.isEmpty()) {
    EXPECT_TRUE(contents("figure.pdf").contains("/FontFile2"));
    return;
  }
  QProcess process;
  process.start(pdffonts, {path("figure.pdf")});
  ASSERT_TRUE(process.waitForFinished());
  const QStringList rows = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(rows.size(), 3) << "a header of two rows and at least one font";
  for (const QString& row : rows.mid(2)) {
    const QStringList columns = row.simplified().split(' ');
    // name type [type] encoding emb sub uni object id: emb is the fifth from the end.
    ASSERT_GE(columns.size(), 7);
    EXPECT_EQ(columns[columns.size() - 5], "yes") << row.toStdString();
  }
}

// The same picture on every device: the large text covers the same pixels
// in the PNG, in the SVG drawn back and in the PDF page rasterised.
TEST_F(Export, TextHasTheSameSizeInEveryFormat) {
  ASSERT_TRUE(export_pictures(views(), path("same.png"), 1, nullptr));
  ASSERT_TRUE(export_pictures(views(), path("same.svg"), 1, nullptr));
  ASSERT_TRUE(export_pictures(views(), path("same.pdf"), 1, nullptr));
  const QImage png(path("same.png"));
  const QRect expected = test_support::ink_box(png, big_text_area(), kWhite);
  ASSERT_TRUE(expected.isValid());
  EXPECT_GT(expected.height(), 0.75 * 36 * 20 / 15);

  QImage svg(png.size(), QImage::Format_RGB32);
  svg.fill(Qt::white);
  // Qt's SVG reader takes a list of families as one name; a browser takes
  // the first it has, here the gothic that stands in for the form's.
  QFont::insertSubstitutions(QString::fromUtf8(kSvgFontFamilies), QFont::substitutes(kFigureFontFamily));
  {
    QPainter painter(&svg);
    QSvgRenderer(path("same.svg")).render(&painter);
  }
  const QRect from_svg = test_support::ink_box(svg, big_text_area(), kWhite);
  EXPECT_NEAR(from_svg.left(), expected.left(), 2);
  EXPECT_NEAR(from_svg.right(), expected.right(), 2);
  EXPECT_NEAR(from_svg.height(), expected.height(), 2);

  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "96", "-png", "-singlefile", path("same.pdf"), path("page")}), 0);
  const QImage page(path("page.png"));
  // The page is the picture rounded up to whole points.
  EXPECT_GE(page.width() - png.width(), 0);
  EXPECT_LE(page.width() - png.width(), 1);
  EXPECT_GE(page.height() - png.height(), 0);
  EXPECT_LE(page.height() - png.height(), 1);
  const QRect from_pdf = test_support::ink_box(page, big_text_area(), kWhite);
  EXPECT_NEAR(from_pdf.left(), expected.left(), 2);
  EXPECT_NEAR(from_pdf.right(), expected.right(), 2);
  EXPECT_NEAR(from_pdf.height(), expected.height(), 2);
}

TEST_F(Export, FailuresNameTheFileAndWriteNothing) {
  const QString jpg = path("figure.jpg");
  const QString none = path("figure");
  struct Case {
    QString target;
    double scale;
    QString message;
  };
  const Case cases[] = {
      {jpg, 2,
       QStringLiteral("「%1」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。")
           .arg(QDir::toNativeSeparators(jpg))},
      {none, 2,
       QStringLiteral("「%1」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。")
           .arg(QDir::toNativeSeparators(none))},
      {path("figure.png"), 0, QStringLiteral("PNG の倍率 0 は使えません。0 より大きく 8 以下にしてください。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    QString error;
    EXPECT_FALSE(export_pictures(views(), c.target, c.scale, &error));
    EXPECT_EQ(error, c.message);
    EXPECT_FALSE(QFile::exists(c.target));
  }

  const QString missing_folder = path("no such folder/figure.svg");
  QString error;
  EXPECT_FALSE(export_pictures(views(), missing_folder, 2, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("「%1」を書き込み用に開けません（").arg(QDir::toNativeSeparators(missing_folder))))
      << error.toStdString();

  table.surface.Visible = plot.surface.Visible = false;
  EXPECT_FALSE(export_pictures(views(), path("empty.pdf"), 2, &error));
  EXPECT_EQ(error, QStringLiteral("書き出す図がありません。"));
  EXPECT_FALSE(QFile::exists(path("empty.pdf")));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(Export, OnlyVisibleSurfacesAreDrawn) {
  plot.surface.Visible = false;
  const QImage image = picture_image(views(), 1);
  EXPECT_EQ(image.size(), QSize(1041 + 16, 226 + 16));
  // The table's frame and text, then white below.
  EXPECT_TRUE(test_support::ink_box(image, QRect(40, 50, 60, 30), kWhite).isValid()) << "最大値";
  table.surface.Visible = false;
  plot.surface.Visible = true;
  EXPECT_EQ(picture_image(views(), 1).size(), QSize(1041 + 16, 361 + 16));
  EXPECT_EQ(picture_image(views(), 1.5).size(), QSize(1586, 566));
}

TEST_F(Export, FittedPictureIsCentredOnThePage) {
  QImage page(2000, 2000, QImage::Format_RGB32);
  page.fill(Qt::green);
  {
    QPainter painter(&page);
    paint_pictures_fitted(painter, QRectF(100, 100, 1800, 1800), views());
  }
  // 1057 × 625 grows to 1800 wide, about 1064 high, centred on the page.
  const double height = 625.0 * 1800 / 1057;
  const int top = static_cast<int>(std::ceil(1000 - height / 2));
  EXPECT_EQ(page.pixelColor(100, top + 2), kWhite);
  EXPECT_EQ(page.pixelColor(1899, top + 2), kWhite);
  EXPECT_EQ(page.pixelColor(1000, top - 2), QColor(Qt::green));
  EXPECT_EQ(page.pixelColor(99, 1000), QColor(Qt::green));
  EXPECT_EQ(page.pixelColor(1000, static_cast<int>(1000 + height / 2) + 2), QColor(Qt::green));
}

// Figures are black on white whatever the desktop's colour scheme.
TEST_F(Export, KeepsItsColoursOnADarkDesktop) {
  const auto write_both = [&](const QString& stem) {
    ASSERT_TRUE(export_pictures(views(), path(stem + ".png"), 2, nullptr));
    ASSERT_TRUE(export_pictures(views(), path(stem + ".svg"), 2, nullptr));
  };
  write_both("light");
  const QPalette desktop = QGuiApplication::palette();
  QGuiApplication::setPalette(test_support::dark_palette());
  write_both("dark");
  QGuiApplication::setPalette(desktop);
  EXPECT_TRUE(QImage(path("dark.png")) == QImage(path("light.png")));
  EXPECT_TRUE(contents("dark.svg") == contents("light.svg"));
  EXPECT_EQ(QImage(path("light.png")).pixelColor(30, 30), kWhite) << "the table's background";
}

TEST_F(Export, ClipboardGetsTheImage) {
  ASSERT_TRUE(copy_pictures_to_clipboard(views(), 1));
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), pictures_size(views()).toSize());
  table.surface.Visible = plot.surface.Visible = false;
  EXPECT_FALSE(copy_pictures_to_clipboard(views()));
}

// The data title stands above the figures, which lie below it exactly as
// they do without one; the document is named by title and sheet.
TEST_F(Export, TheCaptionPutsATitleLineAboveTheFigures) {
  const FigureCaption caption{"五人の点数", "データ１"};
  const QImage plain = picture_image(views(), 1);
  const QImage titled = picture_image(views(), 1, caption);
  const int title = titled.height() - plain.height();
  EXPECT_EQ(title, 35);  // 20.25 points and a gap of 120 twips
  EXPECT_EQ(titled.width(), plain.width());
  EXPECT_TRUE(test_support::ink_box(titled, QRect(0, 0, titled.width(), 8 + title), kWhite).isValid()) << "the title";
  EXPECT_EQ(titled.copy(0, 8 + title, plain.width(), plain.height() - 8), plain.copy(0, 8, plain.width(), plain.height() - 8));
  EXPECT_EQ(pictures_size(views(), {}), pictures_size(views()));

  EXPECT_EQ(document_title(caption), "五人の点数（データ１）");
  EXPECT_EQ(document_title({}), "四分位数と箱ひげ図");
  ASSERT_TRUE(export_pictures(views(), path("titled.pdf"), 1, nullptr, caption));
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  if (pdfinfo.isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
  QProcess info;
  info.start(pdfinfo, {path("titled.pdf")});
  ASSERT_TRUE(info.waitForFinished(10000));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("五人の点数（データ１）")));
}

TEST(Print, HeaderNamesTitleSheetAndDate) {
  const QDate date(2027, 3, 9);
  EXPECT_EQ(print_header({"五人の点数", "サンプル"}, date),
            QStringLiteral("五人の点数　シート：サンプル　2027年3月9日"));
  EXPECT_EQ(print_header({}, date), QStringLiteral("2027年3月9日"));
}

}  // namespace
}  // namespace hakohige

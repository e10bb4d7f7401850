// The surfaces' context menu and what it does: save, copy, print, the
// teaching views, the box plot's extras; and the column tooltip over both
// surfaces.
#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolTip>
#include <memory>
#include <string>

#include "figures/summary_table.h"
#include "form/column_tooltip.h"
#include "render/picture_export.h"
#include "render/picture_print.h"
#include "render/fonts.h"
#include "render/text_measure.h"
#include "window/main_window.h"
#include "window/surface_widget.h"
#include "window/view_windows.h"

namespace hakohige {

namespace {

const QString kSaveTitle = QStringLiteral("画像として保存");
const QString kCopyTitle = QStringLiteral("コピー");
const QString kPrintTitle = QStringLiteral("印刷");

// A name typed without an extension gets that of the filter chosen (PNG
// when the dialog tells none), so that the export knows the format.
QString with_filter_suffix(QString path, const QString& selected_filter) {
  if (!QFileInfo(path).suffix().isEmpty()) return path;
  const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(selected_filter);
  while (path.endsWith('.')) path.chop(1);
  return path + (suffix.hasMatch() ? suffix.captured(1) : QStringLiteral(".png"));
}

// The summary table as tab-separated text, empty before ②.
QString table_text(const Form1& form) {
  if (!form.Picture2.surface.Visible || !form.data || !form.summaries) return {};
  return QString::fromStdString(summary_table_text(*form.data, *form.summaries));
}

}  // namespace

QMenu* MainWindow::surface_menu(SurfaceWidget* surface, int column) {
  auto* menu = new QMenu(this);
  add_file_actions(menu);  // where the data comes from (open_files.cpp)
  menu->addSeparator();
  menu->addAction(QStringLiteral("画像として保存…"), this, [this, surface] { save_picture(surface); });
  menu->addAction(kCopyTitle, this, [this, surface] { copy_picture(surface); });
  menu->addAction(QStringLiteral("印刷…"), this, [this] { print_pictures_now(); });
  menu->addSeparator();
  views_->add_to_menu(menu, column);
  add_digits_menu(menu);
  if (surface == Picture3) add_extras_items(menu);
  menu->addSeparator();
  QAction* full_screen = menu->addAction(QStringLiteral("全画面表示"), this, [this] { toggle_full_screen(); });
  full_screen->setCheckable(true);
  full_screen->setChecked(isFullScreen());
  return menu;
}

void MainWindow::add_extras_items(QMenu* menu) {
  menu->addSeparator();
  QAction* outliers = menu->addAction(QStringLiteral("外れ値を表示"));
  outliers->setCheckable(true);
  outliers->setChecked(form_.extras.outliers);
  QAction* mean = menu->addAction(QStringLiteral("平均値を表示"));
  mean->setCheckable(true);
  mean->setChecked(form_.extras.mean);
  auto redraw = [this, outliers, mean] {
    form_.extras.outliers = outliers->isChecked();
    form_.extras.mean = mean->isChecked();
    // A figure on show is drawn again with the same summary; otherwise the
    // setting waits for the next ③.
    if (form_.window_state() == WindowState::Plotted) Command4_Click();
  };
  connect(outliers, &QAction::toggled, this, redraw);
  connect(mean, &QAction::toggled, this, redraw);
}

void MainWindow::add_digits_menu(QMenu* menu) {
  QMenu* digits = menu->addMenu(QString::fromUtf8(kShownDigitsMenu));
  auto* group = new QActionGroup(digits);
  for (const ShownDigitsChoice& choice : kShownDigitsChoices) {
    QAction* item = digits->addAction(QString::fromUtf8(choice.caption));
    item->setCheckable(true);
    item->setChecked(choice.digits == form_.digits);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, shown = choice.digits] {
      form_.digits = shown;
      views_->follow();
    });
  }
}

void MainWindow::show_surface_menu(SurfaceWidget* surface, const QPoint& global_position) {
  const std::unique_ptr<QMenu> menu(surface_menu(surface, surface->column_at(surface->mapFromGlobal(global_position))));
  menu->exec(global_position);
}

void MainWindow::save_picture(SurfaceWidget* surface) {
  save_figure({surface->view()}, surface == Picture3 ? QStringLiteral("箱ひげ図.png") : QStringLiteral("四分位数.png"));
}

void MainWindow::copy_picture(SurfaceWidget* surface) { copy_figure({surface->view()}, table_text(form_)); }

void MainWindow::print_pictures_now() { print_figure({Picture2->view(), Picture3->view()}); }

void MainWindow::save_figure(const std::vector<PictureView>& views, const QString& file_name) {
  guarded(kSaveTitle, [this, &views, &file_name] {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString selected_filter;
    const QString path = ask_save_path(folder + "/" + file_name, picture_file_filter(), &selected_filter);
    if (path.isEmpty()) return;
    QString error;
    if (!export_pictures(views, with_filter_suffix(path, selected_filter), 2, &error, figure_caption(form_))) {
      show_message(kSaveTitle, error);
    }
  });
}

void MainWindow::copy_figure(const std::vector<PictureView>& views, const QString& text) {
  guarded(kCopyTitle, [this, &views, &text] {
    if (!copy_pictures_to_clipboard(views, 2, figure_caption(form_), text)) {
      show_message(kCopyTitle, QStringLiteral("図をクリップボードにコピーできませんでした。"));
    }
  });
}

void MainWindow::print_figure(const std::vector<PictureView>& views) {
  guarded(kPrintTitle, [this, &views] {
    if (!has_visible_picture(views)) {
      show_message(kPrintTitle, QStringLiteral("印刷する図がありません。"));
      return;
    }
    const FigureCaption caption = figure_caption(form_);
    QPrinter printer(QPrinter::HighResolution);
    prepare_printer(printer, views, caption);
    if (!ask_print_setup(printer)) return;
    QString error;
    if (!print_pictures(printer, views, &error, caption)) show_message(kPrintTitle, error);
  });
}

void MainWindow::show_column_tooltip(SurfaceWidget* surface, const QPoint& local, const QPoint& global) {
  const Surface& model = *surface->view().surface;
  const QPointF twips = surface->to_twips(QPointF(local) + QPointF(0.5, 0.5));
  const std::string column = tooltip_at_column(form_, surface->column_at(local));
  if (column.empty()) {
    QToolTip::hideText();
    return;
  }
  // A text shown cut under the mouse comes first, whole.
  std::string text = cut_text_at(FigureTextMeasure(), model, twips.x(), twips.y());
  if (!text.empty()) text += '\n';
  text += column;
  // As large as the table's own texts, at the window's zoom.
  QToolTip::setFont(figure_font(scale_.points(model.FontSize)));
  QToolTip::showText(global, QString::fromStdString(text), surface);
}

}  // namespace hakohige

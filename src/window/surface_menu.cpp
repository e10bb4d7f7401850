// The surfaces' context menu, from the form's menu model, and what its
// items do in the window: save, copy, print, the teaching views, the box
// plot's switches; and the column tooltip over both surfaces.
#include <QAction>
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
#include "form/figure_menu.h"
#include "render/picture_export.h"
#include "render/picture_print.h"
#include "render/fonts.h"
#include "render/text_measure.h"
#include "window/main_window.h"
#include "window/menu_builder.h"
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
  const Figure figure = surface == Picture3 ? Figure::Plot : Figure::Table;
  add_menu_items(menu, figure_menu(Edition::Desktop, figure, menu_state()), menu_actions(surface, column));
  return menu;
}

MenuState MainWindow::menu_state() const {
  return {form_.import_options.skip_missing, form_.extras, form_.digits, isFullScreen()};
}

MenuActions MainWindow::menu_actions(SurfaceWidget* surface, int column) {
  return {[this, surface, column](const MenuItem& item, bool checked) { run_menu_item(item, checked, surface, column); },
          [this](const MenuItem& submenu, QMenu* menu) {
            if (submenu.command == MenuCommand::RecentFiles) fill_recent_files(menu);
          }};
}

// What an item of the figures' menus does in the window (surface: the
// figure it was opened over, none beside them; column: the series column
// under the mouse, -1 for none).
void MainWindow::run_menu_item(const MenuItem& item, bool checked, SurfaceWidget* surface, int column) {
  switch (item.command) {
    case MenuCommand::Open: return open_dialog();
    case MenuCommand::Paste: return paste_data();
    case MenuCommand::SkipMissing: return set_skip_missing(checked);
    case MenuCommand::SaveImage:
      if (surface) save_picture(surface);
      return;
    case MenuCommand::Copy:
      if (surface) copy_picture(surface);
      return;
    case MenuCommand::Print: return print_pictures_now();
    case MenuCommand::OpenView:
      if (const ViewDefinition* view = find_view(item.argument)) views_->open(*view, column);
      return;
    case MenuCommand::Digits:
      form_.digits = {std::stoi(item.argument)};
      return views_->follow();
    case MenuCommand::PlotSwitch:
      set_plot_switch(form_.extras, item.argument, checked);
      // A figure on show is drawn again with the same summary; otherwise the
      // setting waits for the next ③.
      if (form_.window_state() == WindowState::Plotted) Command4_Click();
      return;
    case MenuCommand::FullScreen: return toggle_full_screen();
    case MenuCommand::Share: return share_data();
    case MenuCommand::RecentFiles:
    case MenuCommand::SavePng:
    case MenuCommand::SaveSvg:
    case MenuCommand::CopyText:
    case MenuCommand::SaveCsv:
      return;  // none of the window's figure menus
  }
}

void MainWindow::add_digits_menu(QMenu* menu) { add_menu(menu, {digits_menu(form_.digits)}); }

void MainWindow::add_menu(QMenu* menu, const std::vector<MenuItem>& items) {
  add_menu_items(menu, items, menu_actions(nullptr, -1));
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

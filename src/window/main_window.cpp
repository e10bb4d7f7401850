#include "window/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolTip>
#include <utility>

#include "figures/figure_layout.h"
#include "form/column_tooltip.h"
#include "render/fonts.h"
#include "render/picture_export.h"
#include "render/picture_print.h"
#include "render/surface_frame.h"
#include "render/twips.h"
#include "window/surface_widget.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// Controls whose font the form leaves open get a Japanese-capable default.
constexpr double kDefaultFontSize = 9;

QColor to_qcolor(Colour c) { return QColor(c.red, c.green, c.blue); }

QString from_utf8(const std::string& text) { return QString::fromStdString(text); }

QRect pixel_rect(const FormPlace& place) {
  return twips_to_pixel_rect(QRectF(place.Left, place.Top, place.Width, place.Height));
}

void set_colours(QWidget* widget, Colour back, Colour text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, to_qcolor(back));
  palette.setColor(QPalette::WindowText, to_qcolor(text));
  widget->setPalette(palette);
}

}  // namespace

MainWindow::MainWindow(std::filesystem::path workbook, SampleViewer sample_viewer, QWidget* parent)
    : QWidget(parent), workbook_(std::move(workbook)), sample_viewer_(std::move(sample_viewer)) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(kFormCaption.data(), static_cast<qsizetype>(kFormCaption.size())));
  QPalette green = palette();
  green.setColor(QPalette::Window, to_qcolor(kFormGreen));
  setPalette(green);
  setAutoFillBackground(true);
  resize(restored_client_size());
  show_message = [this](const QString& title, const QString& text) { QMessageBox::warning(this, title, text); };

  form_.Form_Load();
  build_controls();
  set_tab_order();
  connect_handlers();
  sync_from_model();
  Command2->setFocus();
}

QSize MainWindow::restored_client_size() {
  return twips_to_pixel_size(QSizeF(kFormClientWidth, kFormClientHeight));
}

QWidget* MainWindow::control(const ControlLayout& layout) const {
  return controls_[static_cast<std::size_t>(&layout - kFormControls.data())];
}

// One widget of the layout table at its place, with its caption and font.
QWidget* MainWindow::build_control(const ControlLayout& layout) {
  const QString name = QString::fromUtf8(layout.Name);
  const QString caption = QString::fromUtf8(layout.Caption);
  const QFont font = figure_font(layout.FontSize > 0 ? layout.FontSize : kDefaultFontSize);
  QWidget* widget = nullptr;
  switch (layout.Kind) {
    case ControlKind::PushButton:
      widget = new QPushButton(caption, this);
      break;
    case ControlKind::Label: {
      auto* label = new QLabel(caption, this);
      label->setAlignment(Qt::AlignCenter);
      label->setAutoFillBackground(true);
      widget = label;
      break;
    }
    case ControlKind::OptionButton: {
      auto* option = new QRadioButton(caption, this);
      // Option buttons keep their own button-face background on the green form.
      option->setAutoFillBackground(true);
      QPalette face = option->palette();
      face.setColor(QPalette::Window, face.color(QPalette::Button));
      option->setPalette(face);
      widget = option;
      break;
    }
    case ControlKind::Surface: {
      const bool table = name == u"Picture2";
      auto* surface = table ? new SurfaceWidget(form_.Picture2, layout.Place, this)
                            : new SurfaceWidget(form_.Picture3, layout.Place, this);
      // Focusable for the menu key; the tooltip comes from the window.
      surface->setFocusPolicy(Qt::TabFocus);
      surface->installEventFilter(this);
      surface->setObjectName(name);
      return surface;  // the widget places itself
    }
  }
  widget->setObjectName(name);
  widget->setFont(font);
  widget->setGeometry(pixel_rect(layout.Place));
  return widget;
}

void MainWindow::build_controls() {
  for (std::size_t i = 0; i < kFormControls.size(); ++i) controls_[i] = build_control(kFormControls[i]);
  Command1 = findChild<QPushButton*>("Command1");
  Command2 = findChild<QPushButton*>("Command2");
  Command3 = findChild<QPushButton*>("Command3");
  Command4 = findChild<QPushButton*>("Command4");
  Command6 = findChild<QPushButton*>("Command6");
  Label1 = findChild<QLabel*>("Label1");
  Label2 = findChild<QLabel*>("Label2");
  Picture2 = findChild<SurfaceWidget*>("Picture2");
  Picture3 = findChild<SurfaceWidget*>("Picture3");
  option_group_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(Option1.size()); ++i) {
    Option1[static_cast<std::size_t>(i)] = findChild<QRadioButton*>(QString("Option1(%1)").arg(i));
    option_group_->addButton(Option1[static_cast<std::size_t>(i)], i);
  }

  Command2->setToolTip(QString::fromUtf8("読み込むブック: ") + QString::fromStdString(workbook_.string()));
  set_colours(Label2, kBannerBack, kBannerText);
  Option1[0]->setChecked(true);
}

// The tab sequence is the order of the layout table.
void MainWindow::set_tab_order() {
  for (std::size_t i = 0; i + 1 < controls_.size(); ++i) setTabOrder(controls_[i], controls_[i + 1]);
}

void MainWindow::connect_handlers() {
  connect(Command1, &QPushButton::clicked, this, &QWidget::close);
  connect(Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &MainWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &MainWindow::Command4_Click);
  connect(Command6, &QPushButton::clicked, this, &MainWindow::Command6_Click);
  // idClicked also fires for the option that is already chosen: that too
  // takes the window back to its first state.
  connect(option_group_, &QButtonGroup::idClicked, this, &MainWindow::Option1_Click);
  for (SurfaceWidget* surface : {Picture2, Picture3}) {
    connect(surface, &SurfaceWidget::context_menu_requested, this,
            [this, surface](const QPoint& at) { show_surface_menu(surface, at); });
  }
}

void MainWindow::Command2_Click() {
  try {
    form_.Command2_Click(workbook_);
  } catch (const WorkbookError& error) {
    show_message(QString::fromUtf8("データの読み込み"), from_utf8(japanese_message(error)));
    return;
  }
  sync_from_model();
}

void MainWindow::Command3_Click() {
  form_.Command3_Click();
  sync_from_model();
}

void MainWindow::Command4_Click() {
  form_.Command4_Click();
  sync_from_model();
}

void MainWindow::Command6_Click() {
  if (!sample_viewer_) return;
  const QString message = sample_viewer_(workbook_);
  if (!message.isEmpty()) show_message(QString::fromUtf8("データ作成のヒント"), message);
}

void MainWindow::Option1_Click(int index) {
  form_.Option1_Click(index);
  sync_from_model();
}

void MainWindow::sync_from_model() {
  QPalette label = Label1->palette();
  label.setColor(QPalette::Window, to_qcolor(form_.Label1.BackColor));
  Label1->setPalette(label);
  Label1->setText(from_utf8(form_.Label1.Caption));
  // The label sizes itself to its caption; its left edge stays in place.
  const QPoint top_left = Label1->pos();
  Label1->adjustSize();
  Label1->move(top_left);

  Command3->setEnabled(form_.Command3Enabled);
  Command4->setEnabled(form_.Command4Enabled);
  Picture2->update_from_model();
  Picture3->update_from_model();
}

void MainWindow::show_surface_menu(SurfaceWidget* surface, const QPoint& global_position) {
  QMenu menu(this);
  menu.addAction(QString::fromUtf8("画像として保存…"), this, [this, surface] { save_picture(surface); });
  menu.addAction(QString::fromUtf8("コピー"), this, [surface] { copy_pictures_to_clipboard({surface->view()}); });
  menu.addAction(QString::fromUtf8("印刷…"), this, [this] { print_pictures_now(); });
  if (surface == Picture3) {
    menu.addSeparator();
    QAction* outliers = menu.addAction(QString::fromUtf8("外れ値を表示"));
    outliers->setCheckable(true);
    outliers->setChecked(form_.extras.outliers);
    QAction* mean = menu.addAction(QString::fromUtf8("平均値を表示"));
    mean->setCheckable(true);
    mean->setChecked(form_.extras.mean);
    auto redraw = [this, outliers, mean] {
      form_.extras.outliers = outliers->isChecked();
      form_.extras.mean = mean->isChecked();
      // A figure on show is drawn again with the same summary.
      if (form_.window_state() == WindowState::Plotted) form_.Command4_Click();
      sync_from_model();
    };
    connect(outliers, &QAction::toggled, this, redraw);
    connect(mean, &QAction::toggled, this, redraw);
  }
  menu.exec(global_position);
}

void MainWindow::save_picture(SurfaceWidget* surface) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString suggested = folder + "/" + QString::fromUtf8(surface == Picture3 ? "箱ひげ図.png" : "四分位数.png");
  QString selected_filter;
  QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("画像として保存"), suggested,
                                              picture_file_filter(), &selected_filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) {
    // No extension typed: take the one of the chosen filter.
    const int star = selected_filter.indexOf("*.");
    path += selected_filter.mid(star + 1, 4).remove(')').trimmed();
  }
  QString error;
  if (!export_pictures({surface->view()}, path, 2, &error)) {
    show_message(QString::fromUtf8("画像として保存"), error);
  }
}

void MainWindow::print_pictures_now() {
  const std::vector<PictureView> views = {Picture2->view(), Picture3->view()};
  QString error;
  if (!has_visible_picture(views)) {
    show_message(QString::fromUtf8("印刷"), QString::fromUtf8("印刷する図がありません。"));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  prepare_printer(printer);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QString::fromUtf8("図の印刷"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (!print_pictures(printer, views, &error)) show_message(QString::fromUtf8("印刷"), error);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && (watched == Picture2 || watched == Picture3)) {
    auto* help = static_cast<QHelpEvent*>(event);
    show_column_tooltip(static_cast<SurfaceWidget*>(watched), help->pos(), help->globalPos());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::show_column_tooltip(SurfaceWidget* surface, const QPoint& local, const QPoint& global) {
  const Surface& model = *surface->view().surface;
  const double x_twips = pixels_to_twips(local.x() - kFramePixels, logicalDpiX());
  const int k = column_at(x_twips, model.ScaleWidth());
  const auto at = static_cast<std::size_t>(k);
  if (k < 0 || !is_present(form_.state, k) || !form_.state.HasSummary[at]) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(global, from_utf8(column_tooltip(form_.state, k)), surface);
}

}  // namespace hakohige

#include "shell/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolTip>
#include <utility>

#include "canvas/fonts.h"
#include "canvas/picture_export.h"
#include "canvas/picture_print.h"
#include "canvas/surface_frame.h"
#include "canvas/surface_widget.h"
#include "canvas/twips.h"
#include "summary/statistics.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

constexpr double kStageFontSize = 14.25;
constexpr double kLabel1FontSize = 20.25;
constexpr double kLabel2FontSize = 27.75;
// Controls whose font the form leaves open get a Japanese-capable default.
constexpr double kDefaultFontSize = 9;

QColor to_qcolor(Colour c) { return QColor(c.red, c.green, c.blue); }

QString from_utf8(const std::string& text) { return QString::fromStdString(text); }

void place(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(twips_to_pixel_rect(QRectF(left, top, width, height)));
}

QPushButton* push_button(QWidget* parent, const char* caption, double font_size) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setFont(figure_font(font_size));
  return button;
}

}  // namespace

MainWindow::MainWindow(std::filesystem::path workbook, SampleViewer sample_viewer, QWidget* parent)
    : QWidget(parent), workbook_(std::move(workbook)), sample_viewer_(std::move(sample_viewer)) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8("１７．データの分析　　　by Quorlin"));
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

QSize MainWindow::restored_client_size() { return twips_to_pixel_size(QSizeF(20265, 10410)); }

void MainWindow::build_controls() {
  Command2 = push_button(this, "① データの読み込み", kStageFontSize);
  place(Command2, 360, 1200, 3255, 615);
  Command2->setToolTip(QString::fromUtf8("読み込むブック: ") + QString::fromStdString(workbook_.string()));

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setFont(figure_font(kLabel1FontSize));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setAutoFillBackground(true);
  place(Label1, 12300, 300, 135, 400);

  Command1 = push_button(this, "終了", kDefaultFontSize);
  place(Command1, 19080, 240, 975, 495);

  Command3 = push_button(this, "② 四分位数等を表示", kStageFontSize);
  place(Command3, 360, 3600, 3255, 615);

  Picture2 = new SurfaceWidget(form_.Picture2, kPicture2Place, this);
  Picture2->setObjectName("Picture2");

  Command4 = push_button(this, "③ 箱ひげ図を表示", kStageFontSize);
  place(Command4, 360, 5280, 3255, 615);

  Label2 = new QLabel(QString::fromUtf8("四分位数と箱ひげ図C2"), this);
  Label2->setObjectName("Label2");
  Label2->setFont(figure_font(kLabel2FontSize));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setAutoFillBackground(true);
  QPalette label2 = Label2->palette();
  label2.setColor(QPalette::Window, QColor(255, 255, 192));
  label2.setColor(QPalette::WindowText, QColor(128, 128, 0));
  Label2->setPalette(label2);
  place(Label2, 120, 120, 5535, 615);

  Picture3 = new SurfaceWidget(form_.Picture3, kPicture3Place, this);
  Picture3->setObjectName("Picture3");

  Command6 = push_button(this, "データ作成のヒント", kDefaultFontSize);
  place(Command6, 1560, 2640, 1935, 375);

  option_group_ = new QButtonGroup(this);
  const double lefts[] = {720, 1800, 2880};
  const double tops[] = {1920, 2280};
  for (int i = 0; i < 6; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(kSheetNames[static_cast<std::size_t>(i)]), this);
    option->setObjectName(QString("Option1_%1").arg(i));
    option->setFont(figure_font(kDefaultFontSize));
    // Option buttons keep their own button-face background on the green form.
    option->setAutoFillBackground(true);
    QPalette face = option->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    option->setPalette(face);
    place(option, lefts[i % 3], tops[i / 3], 975, 255);
    option_group_->addButton(option, i);
    Option1[static_cast<std::size_t>(i)] = option;
  }
  Option1[0]->setChecked(true);

  for (SurfaceWidget* surface : {Picture2, Picture3}) {
    surface->setFocusPolicy(Qt::TabFocus);
    surface->installEventFilter(this);
  }
}

void MainWindow::set_tab_order() {
  QWidget* order[] = {Command2, Label1, Command1, Command3, Picture2, Command4, Label2, Picture3, Command6,
                      Option1[0], Option1[1], Option1[2], Option1[3], Option1[4], Option1[5]};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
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
  QString error;
  if (!print_pictures(this, {Picture2->view(), Picture3->view()}, &error) && !error.isEmpty()) {
    show_message(QString::fromUtf8("印刷"), error);
  }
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

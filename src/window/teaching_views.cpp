// The three teaching views' windows: what each draws and the controls it has.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <algorithm>

#include "render/picture_export.h"
#include "stats/statistics_text.h"
#include "window/main_window.h"
#include "window/view_windows.h"

namespace hakohige {

namespace {

const QString kCsvTitle = QStringLiteral("CSV で保存");
const QString kTsvTitle = QStringLiteral("タブ区切りでコピー");

QString from_utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

StatisticsWindow::StatisticsWindow(MainWindow& main)
    : ViewWindow(main, QStringLiteral("統計量の一覧"), QStringLiteral("統計量の一覧.png"), FigureCanvas::Fit::Whole) {
  ask_csv_path = [this](const QString& suggested) {
    return QFileDialog::getSaveFileName(this, kCsvTitle, suggested, QStringLiteral("CSV (*.csv)"));
  };
  connect(add_figure_action(kTsvTitle, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)), &QAction::triggered, this,
          [this] { guarded([this] { copy_tsv(); }); });
  connect(add_figure_action(QStringLiteral("CSV で保存…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
          &QAction::triggered, this, [this] { guarded([this] { save_csv(); }); });
}

void StatisticsWindow::draw(const ViewData& data) {
  DrawStatisticsTable(data.state, picture_, data.digits);
  canvas()->set_views({picture_.view()});
}

void StatisticsWindow::add_menu_items(QMenu* menu) {
  menu->addSeparator();
  main_window().add_digits_menu(menu);
}

void StatisticsWindow::copy_tsv() {
  if (!data()) return;
  QGuiApplication::clipboard()->setText(from_utf8(statistics_tsv(data()->state, data()->digits)));
}

// The list as a spreadsheet opens it; written whole or not at all.
void StatisticsWindow::save_csv() {
  if (!data()) return;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString path = ask_csv_path(folder + QStringLiteral("/統計量の一覧.csv"));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) {
    while (path.endsWith('.')) path.chop(1);
    path += QStringLiteral(".csv");
  }
  const std::string csv = statistics_csv(data()->state, data()->digits);
  QString error;
  if (!export_bytes(QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), path, &error)) {
    main_window().show_message(kCsvTitle, error);
  }
}

HorizontalWindow::HorizontalWindow(MainWindow& main)
    : ViewWindow(main, QStringLiteral("横向きの箱ひげ図"), QStringLiteral("横向きの箱ひげ図.png"),
                 FigureCanvas::Fit::Whole) {
  histogram = new QCheckBox(QStringLiteral("ヒストグラム"), this);
  dots = new QCheckBox(QStringLiteral("ドットプロット"), this);
  outliers = new QCheckBox(QStringLiteral("外れ値"), this);
  mean = new QCheckBox(QStringLiteral("平均値"), this);
  class_width = new QLineEdit(this);
  class_start = new QLineEdit(this);
  for (QLineEdit* field : {class_width, class_start}) field->setFixedWidth(fontMetrics().horizontalAdvance('0') * 10);
  auto* width_label = new QLabel(QStringLiteral("階級の幅"), this);
  auto* start_label = new QLabel(QStringLiteral("最初の階級の下端"), this);
  width_label->setBuddy(class_width);
  start_label->setBuddy(class_start);
  for (QWidget* control : std::initializer_list<QWidget*>{histogram, width_label, class_width, start_label,
                                                          class_start, dots, outliers, mean}) {
    controls()->addWidget(control);
  }
  auto take = [this] { guarded([this] { take_settings(); }); };
  for (QCheckBox* box : {histogram, dots, outliers, mean}) connect(box, &QCheckBox::toggled, this, take);
  for (QLineEdit* field : {class_width, class_start}) connect(field, &QLineEdit::editingFinished, this, take);
}

void HorizontalWindow::take_settings() {
  extras_.histogram = histogram->isChecked();
  extras_.dots = dots->isChecked();
  extras_.outliers = outliers->isChecked();
  extras_.mean = mean->isChecked();
  const ClassEntries classes = read_class_entries(class_width->text().toStdString(), class_start->text().toStdString());
  entry_problem_ = from_utf8(classes.problem);
  if (classes.problem.empty()) {
    extras_.class_width = classes.width;
    extras_.class_start = classes.start;
  }
  redraw();
}

void HorizontalWindow::draw(const ViewData& data) {
  class_width->setPlaceholderText(from_utf8(number_text(data.axis.AxisStep)));
  class_start->setPlaceholderText(from_utf8(number_text(data.state.AxisBottom)));
  DrawHorizontalBoxPlot(data.state, picture_, data.axis, extras_);
  const std::string problem = histogram_problem(data.state, data.axis, extras_);
  set_note(!entry_problem_.isEmpty() ? entry_problem_ : from_utf8(problem));
  canvas()->set_views({picture_.view()});
}

QuartileWindow::QuartileWindow(MainWindow& main)
    : ViewWindow(main, QStringLiteral("四分位数の求め方"), QStringLiteral("四分位数の求め方.png"),
                 FigureCanvas::Fit::Width) {
  auto* label = new QLabel(QStringLiteral("系列"), this);
  series = new QComboBox(this);
  series->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  label->setBuddy(series);
  controls()->addWidget(label);
  controls()->addWidget(series);
  connect(series, &QComboBox::activated, this,
          [this](int index) { guarded([this, index] { choose_series(series->itemData(index).toInt()); }); });
}

void QuartileWindow::choose_series(int k) {
  if (data() && k >= 0 && k < kSeriesSlots && is_present(data()->state, k)) chosen_ = k;
  redraw();
}

int QuartileWindow::shown_series() const {
  return canvas()->views().empty() ? -1 : series->currentData().toInt();
}

void QuartileWindow::fill_series_list(const AnalysisState& state) {
  const QSignalBlocker quiet(series);
  series->clear();
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (is_present(state, k)) series->addItem(from_utf8(text_form(state.SeriesName[static_cast<std::size_t>(k)])), k);
  }
}

void QuartileWindow::draw(const ViewData& data) {
  fill_series_list(data.state);
  if (series->count() == 0) {
    set_note(QStringLiteral("このシートには系列がありません。"));
    canvas()->set_views({});
    return;
  }
  const int index = std::max(series->findData(chosen_), 0);
  series->setCurrentIndex(index);
  DrawQuartileSteps(data.state, picture_, series->itemData(index).toInt(), data.digits);
  canvas()->set_views({picture_.view()});
}

void QuartileWindow::add_menu_items(QMenu* menu) {
  menu->addSeparator();
  main_window().add_digits_menu(menu);
}

}  // namespace hakohige

// Choosing the workbook: 開く…, a file dropped on the window, and
// 最近使ったファイル. The sheets are listed on the worker first, so that a
// file that cannot be read changes nothing. The menu's 貼り付け is beside
// them (paste.cpp), and 欠測を除いて読む, how both read the data.
#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

#include "form/figure_menu.h"
#include "window/main_window.h"
#include "window/menu_builder.h"
#include "window/workbook_load.h"

namespace hakohige {

namespace {

const QString kOpenTitle = QStringLiteral("ブックを開く");

QString shown(const std::filesystem::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.string())); }

std::filesystem::path from_shown(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Where 開く… starts: in the folder of the workbook in use, unless that
// folder is gone or hidden (the per-user copy lives in
// ~/.local/share/hakohige, where nobody keeps their own files); then home.
QString dialog_folder(const std::filesystem::path& workbook) {
  const std::filesystem::path folder = std::filesystem::absolute(workbook).lexically_normal().parent_path();
  for (const std::filesystem::path& part : folder) {
    if (part.native().starts_with('.')) return QDir::homePath();
  }
  if (!QFileInfo(shown(folder)).isDir()) return QDir::homePath();
  return shown(folder);
}

// The one local file a drag carries, if it carries exactly one.
std::optional<QString> dropped_file(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) return std::nullopt;
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  return url.toLocalFile();
}

}  // namespace

// Ctrl+O and Ctrl+V work wherever the focus is in the window, as their
// menu items say.
void MainWindow::add_shortcuts() {
  auto* open = new QAction(this);
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, &MainWindow::open_dialog);
  addAction(open);
  auto* paste = new QAction(this);
  paste->setShortcut(QKeySequence::Paste);
  connect(paste, &QAction::triggered, this, &MainWindow::paste_data);
  addAction(paste);
}

void MainWindow::add_file_actions(QMenu* menu) { add_menu_items(menu, data_menu(menu_state()), menu_actions(nullptr, -1)); }

// 最近使ったファイル: the workbooks offered again, none greyed out.
void MainWindow::fill_recent_files(QMenu* menu) {
  const std::vector<std::filesystem::path> files = recent_files.files();
  menu->setEnabled(!files.empty());
  for (const std::filesystem::path& file : files) {
    // The name first, the folder after it: names tell files apart at a glance.
    const QString label = QStringLiteral("%1  (%2)").arg(shown(file.filename()), shown(file.parent_path()));
    menu->addAction(label, this, [this, file] { choose_workbook(file); });
  }
}

void MainWindow::show_workbook() {
  Command2->setToolTip(QString::fromUtf8("読み込むブック: ") + shown(workbook_));
}

void MainWindow::open_dialog() {
  if (load_) return;
  const QString chosen = ask_open_path(dialog_folder(workbook_), workbook_file_filters());
  if (!chosen.isEmpty()) choose_workbook(from_shown(chosen));
}

void MainWindow::choose_workbook(const std::filesystem::path& workbook) {
  if (load_) return;
  guarded(kOpenTitle, [this, &workbook] {
    const QString text = QStringLiteral("「%1」を開いています…").arg(shown(workbook.filename()));
    start_busy(new WorkbookLoad(form_.SheetName, std::filesystem::absolute(workbook), open_workbook, this,
                                WorkbookLoad::Task::ListSheets),
               kOpenTitle, text, &MainWindow::Open_Done);
  });
}

// The workbook's sheets are known: it becomes the workbook read by ①, on
// the sheet of the same name if it has one, else on its first; the window
// goes back to its first state, as on a choice of sheet.
void MainWindow::Open_Done(WorkbookLoad& load) {
  const std::vector<std::string>& sheets = load.sheets;
  if (sheets.empty()) return;  // every reader refuses a workbook without sheets
  workbook_ = load.workbook();
  show_workbook();
  recent_files.add(workbook_);
  const bool has_same = std::find(sheets.begin(), sheets.end(), form_.SheetName) != sheets.end();
  show_sheets(sheets);
  form_.Combo1_Click(has_same ? form_.SheetName : sheets.front());
  sync_sheet_choice();
  sync_from_model();
}

// A right click on the form away from the surfaces: the data's sources
// alone, so that they can be found before any surface shows.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (load_) return;
  QMenu menu(this);
  add_file_actions(&menu);
  menu.exec(event->globalPos());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!load_ && dropped_file(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = dropped_file(event->mimeData());
  if (load_ || !file) return;
  event->acceptProposedAction();
  choose_workbook(from_shown(*file));
}

}  // namespace hakohige

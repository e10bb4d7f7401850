#include "window/data_sources.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

#include "render/fonts.h"
#include "window/busy_load.h"
#include "window/form_scale.h"
#include "window/main_window.h"
#include "window/workbook_load.h"
#include "workbook/paste/pasted_block.h"

namespace hakohige {

namespace {

const QString kOpenTitle = QStringLiteral("ブックを開く");
constexpr double kSheetListFontSize = 9;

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

DataSources::DataSources(MainWindow& main, std::filesystem::path workbook)
    : QObject(&main), main_(main), workbook_(std::move(workbook)) {
  ask_open_path = [this](const QString& folder, const QString& filters) {
    return QFileDialog::getOpenFileName(&main_, kOpenTitle, folder, filters);
  };
  build_sheet_list();
  // Ctrl+O and Ctrl+V work wherever the focus is in the window, as their
  // menu items say.
  auto* open = new QAction(&main_);
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, &DataSources::open_dialog);
  main_.addAction(open);
  auto* paste = new QAction(&main_);
  paste->setShortcut(QKeySequence::Paste);
  connect(paste, &QAction::triggered, this, &DataSources::paste);
  main_.addAction(paste);
  list_sheets_quietly();
}

DataSources::~DataSources() = default;

// The sheet list: in the free space under データ作成のヒント, lined up with
// the option buttons. Choosing one sets the sheet read as an option button
// does; the option button of the same name, if any, shows as chosen, and
// the other way round.
void DataSources::build_sheet_list() {
  sheet_list_ = new QComboBox(&main_);
  sheet_list_->setObjectName("sheet_list");
  place(main_.scale());
  sheet_list_->setToolTip(QStringLiteral("ブックのシートから、読み込むシートを選びます"));
  sheet_list_->setAccessibleName(QStringLiteral("読み込むシート"));
  // Shown while the sheet read is none of the list's (or the list is not known yet).
  sheet_list_->setPlaceholderText(QStringLiteral("シートを選ぶ"));
  sheet_list_->setEnabled(false);  // until the sheets are known
  sheet_list_->installEventFilter(&main_);
  // activated, not currentIndexChanged: only the user's choice resets the window.
  connect(sheet_list_, &QComboBox::activated, this, &DataSources::sheet_activated);
}

void DataSources::place(const FormScale& scale) {
  sheet_list_->setFont(figure_font(scale.points(kSheetListFontSize)));
  sheet_list_->setGeometry(scale.rect(kSheetListPlace));
}

// The sheets of the workbook the window starts with, read without making
// the window busy; a workbook that cannot be read leaves the list empty,
// and ① then says why.
void DataSources::list_sheets_quietly() {
  auto* listing = new WorkbookLoad(main_.form().SheetName, workbook_, main_.open_workbook, &main_,
                                   WorkbookLoad::Task::ListSheets);
  sheet_listing_ = listing;
  connect(listing, &WorkbookLoad::finished, this, [this, listing] {
    listing->deleteLater();
    if (listing != std::exchange(sheet_listing_, nullptr)) return;
    // A workbook opened meanwhile has listed its own.
    if (!listing->failure && listing->workbook() == workbook_ && sheet_list_->count() == 0) {
      show_sheets(listing->sheets);
    }
  });
}

void DataSources::show_sheets(const std::vector<std::string>& sheets) {
  sheet_list_->clear();
  for (const std::string& sheet : sheets) sheet_list_->addItem(QString::fromStdString(sheet));
  sheet_list_->setEnabled(!sheets.empty());
  show_chosen_sheet();
}

void DataSources::sheet_activated(int index) {
  if (main_.loading() || index < 0) return;
  main_.form().choose_sheet(sheet_list_->itemText(index).toStdString());
  main_.sheet_chosen();
}

void DataSources::show_chosen_sheet() {
  sheet_list_->setCurrentIndex(
      sheet_list_->findText(QString::fromStdString(main_.form().SheetName), Qt::MatchExactly));
}

void DataSources::open_dialog() {
  if (main_.loading()) return;
  const QString chosen = ask_open_path(dialog_folder(workbook_), workbook_file_filters());
  if (!chosen.isEmpty()) choose_workbook(from_shown(chosen));
}

void DataSources::choose_workbook(const std::filesystem::path& workbook) {
  if (main_.loading()) return;
  main_.guarded(kOpenTitle, [this, &workbook] {
    const QString text = QStringLiteral("「%1」を開いています…").arg(shown(workbook.filename()));
    main_.busy().start(new WorkbookLoad(main_.form().SheetName, std::filesystem::absolute(workbook),
                                        main_.open_workbook, &main_, WorkbookLoad::Task::ListSheets),
                       kOpenTitle, text, [this](WorkbookLoad& load) { workbook_opened(load); });
  });
}

// The workbook's sheets are known: it becomes the workbook read by ①, on
// the sheet of the same name if it has one, else on its first; the window
// goes back to its first state, as on a choice of sheet.
void DataSources::workbook_opened(WorkbookLoad& load) {
  const std::vector<std::string>& sheets = load.sheets;
  if (sheets.empty()) return;  // every reader refuses a workbook without sheets
  workbook_ = load.workbook();
  main_.workbook_chosen();
  recent_files.add(workbook_);
  Form1& form = main_.form();
  const bool has_same = std::find(sheets.begin(), sheets.end(), form.SheetName) != sheets.end();
  show_sheets(sheets);
  form.choose_sheet(has_same ? form.SheetName : sheets.front());
  main_.sheet_chosen();
}

// The name first, the folder after it: names tell files apart at a glance;
// none greyed out.
void DataSources::fill_recent_files(QMenu* menu) {
  const std::vector<std::filesystem::path> files = recent_files.files();
  menu->setEnabled(!files.empty());
  for (const std::filesystem::path& file : files) {
    const QString label = QStringLiteral("%1  (%2)").arg(shown(file.filename()), shown(file.parent_path()));
    menu->addAction(label, this, [this, file] { choose_workbook(file); });
  }
}

bool DataSources::carries_file(const QMimeData* mime) { return dropped_file(mime).has_value(); }

void DataSources::drop(QDropEvent* event) {
  const std::optional<QString> file = dropped_file(event->mimeData());
  if (main_.loading() || !file) return;
  event->acceptProposedAction();
  choose_workbook(from_shown(*file));
}

// The window only reads the clipboard; the block becomes data as a sheet
// does, by the workbook layer's rules.
void DataSources::paste() {
  if (main_.loading()) return;
  main_.guarded(QStringLiteral("貼り付け"), [this] {
    PastedText pasted;
    // A spreadsheet and a browser offer both; the HTML keeps the cells
    // apart even where the text would not. A huge clipboard is cut just
    // past the limit, which the reader then names, before it is copied.
    const auto utf8 = [](const QString& text) {
      return text.left(static_cast<qsizetype>(ReadLimits{}.max_text_bytes) + 1).toStdString();
    };
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
      if (mime->hasHtml()) pasted.html = utf8(mime->html());
      if (mime->hasText()) pasted.plain = utf8(mime->text());
    }
    main_.form().paste(pasted);
    main_.data_read();
  });
}

void DataSources::open_link(const std::string& link) {
  if (main_.loading()) return;
  main_.guarded(QStringLiteral("共有リンクを開く"), [this, &link] {
    main_.form().open_link(link);
    main_.data_read();
  });
}

}  // namespace hakohige

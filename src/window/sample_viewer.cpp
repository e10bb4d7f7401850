#include "window/sample_viewer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

QString native(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The workbook as the import's messages name it: by its file name.
QString book_name(const std::filesystem::path& workbook) {
  return QString::fromUtf8("ワークブック「%1」").arg(QString::fromStdString(workbook.filename().string()));
}

// Starts a program detached, with an argument list (no shell) and its
// output not tied to ours.
bool start_detached(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

QString find_first(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace

QString sheet_jump_url(const std::filesystem::path& workbook, const QString& sheet) {
  const QString absolute = QFileInfo(native(workbook)).absoluteFilePath();
  QString quoted = sheet;
  quoted.replace('\'', "''");
  return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + "#$'" + quoted + "'.$A$1";
}

SampleViewResult ShowSampleSheet(const std::filesystem::path& workbook) {
  const QString sheet = QString::fromUtf8(kSampleSheetName);

  // The application: the user's spreadsheet program, or failing that the
  // desktop's default handler for the file.
  const QString calc = find_first({"soffice", "libreoffice"});

  // Workbooks.Open and Worksheets("サンプル"): checked with our own reader,
  // so a missing file or sheet gets our message, not a popup over there.
  try {
    const std::vector<std::string> sheets = list_sheets(workbook).names;
    if (std::find(sheets.begin(), sheets.end(), kSampleSheetName) == sheets.end()) {
      const WorkbookError missing =
          WorkbookError(WorkbookError::Kind::SheetMissing).file(workbook).sheet(kSampleSheetName).sheets(sheets);
      return {SampleViewResult::Outcome::Failed, QString::fromStdString(japanese_message(missing))};
    }
  } catch (const WorkbookError& error) {
    return {SampleViewResult::Outcome::Failed, QString::fromStdString(japanese_message(error))};
  }

  // Visible and Select: the application opens the workbook in its window
  // with the jump mark making the sample sheet the active one.
  if (!calc.isEmpty()) {
    if (start_detached(calc, {"--calc", sheet_jump_url(workbook, sheet)})) return {SampleViewResult::Outcome::Opened, {}};
    return {SampleViewResult::Outcome::Failed,
            QString::fromUtf8("表計算ソフト「%1」を起動できませんでした。%2を表計算ソフトで開いて、シート「サンプル」をご覧ください。")
                .arg(calc, book_name(workbook))};
  }

  const QString handler = find_first({"xdg-open", "gio"});
  QStringList arguments{QFileInfo(native(workbook)).absoluteFilePath()};
  if (handler.endsWith("/gio")) arguments.prepend("open");
  if (!handler.isEmpty() && start_detached(handler, arguments)) {
    return {SampleViewResult::Outcome::OpenedByDefault,
            QString::fromUtf8("表計算ソフト LibreOffice Calc が見つからないため、%1を既定のアプリで開きました。"
                              "シート「サンプル」を選んでご覧ください。"
                              "シートを自動で開くには、パッケージ libreoffice-calc を入れてください。")
                .arg(book_name(workbook))};
  }
  return {SampleViewResult::Outcome::Failed,
          QString::fromUtf8("%1を開けるアプリが見つかりません。パッケージ libreoffice-calc を入れてください。")
              .arg(book_name(workbook))};
}

}  // namespace hakohige

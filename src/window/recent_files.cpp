#include "window/recent_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <system_error>

namespace hakohige {

namespace {

// Paths are bytes on Linux; the file holds them as they are.
std::filesystem::path from_line(const QByteArray& line) { return std::filesystem::path(line.toStdString()); }

bool is_file(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

}  // namespace

std::filesystem::path RecentFiles::default_state_file() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
  return std::filesystem::path(QFile::encodeName(base).toStdString()) / "hakohige" / "recent-files";
}

std::vector<std::filesystem::path> RecentFiles::read() const {
  QFile file(QFile::decodeName(QByteArray::fromStdString(state_file_.string())));
  std::vector<std::filesystem::path> files;
  if (!file.open(QIODevice::ReadOnly)) return files;
  // A handful of lines; anything longer is not ours.
  const QByteArray content = file.read(64 << 10);
  for (const QByteArray& line : content.split('\n')) {
    if (line.isEmpty() || !line.startsWith('/')) continue;
    files.push_back(from_line(line));
  }
  return files;
}

std::vector<std::filesystem::path> RecentFiles::files() const {
  std::vector<std::filesystem::path> files;
  for (std::filesystem::path& file : read()) {
    if (files.size() == kKept) break;
    if (is_file(file) && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  }
  return files;
}

void RecentFiles::add(const std::filesystem::path& file) {
  const std::string line = file.string();
  if (!file.is_absolute() || line.find('\n') != std::string::npos) return;  // cannot stand on one line
  std::vector<std::filesystem::path> files = this->files();
  std::erase(files, file);
  files.insert(files.begin(), file);
  if (files.size() > kKept) files.resize(kKept);

  std::error_code ignored;
  std::filesystem::create_directories(state_file_.parent_path(), ignored);
  // Written whole or not at all: a run that stops halfway leaves the old list.
  QSaveFile out(QFile::decodeName(QByteArray::fromStdString(state_file_.string())));
  if (!out.open(QIODevice::WriteOnly)) return;
  for (const std::filesystem::path& kept : files) {
    out.write(QByteArray::fromStdString(kept.string()));
    out.write("\n");
  }
  out.commit();
}

QString workbook_file_filters() {
  return QStringLiteral(
      "表計算のファイル (*.xlsx *.xlsm *.ods *.xls *.csv *.tsv *.txt);;"
      "Excel ブック (*.xlsx *.xlsm *.xls);;OpenDocument スプレッドシート (*.ods);;"
      "テキスト (*.csv *.tsv *.txt);;すべてのファイル (*)");
}

}  // namespace hakohige

#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "window/recent_files.h"

class QComboBox;
class QDropEvent;
class QMenu;
class QMimeData;

namespace hakohige {

class FormScale;
class MainWindow;
class WorkbookLoad;

// Where the main window's data comes from: the workbook ① reads, chosen by
// 開く…, a file dropped on the window or 最近使ったファイル; 貼り付け; and
// the sheet list beside the option buttons. A workbook's sheets are listed
// on the worker first, so that a file that cannot be read changes nothing.
// What it reads goes to the form, and the window shows it.
class DataSources : public QObject {
  Q_OBJECT

 public:
  // Builds the sheet list and lists the sheets of `workbook` without
  // making the window busy.
  DataSources(MainWindow& main, std::filesystem::path workbook);
  ~DataSources() override;

  // The file dialog of 開く…: the path chosen, empty when cancelled
  // (replaceable, for tests).
  std::function<QString(const QString& folder, const QString& filters)> ask_open_path;
  // The workbooks offered again under 最近使ったファイル.
  RecentFiles recent_files{RecentFiles::default_state_file()};

  // The workbook ① reads.
  const std::filesystem::path& workbook() const { return workbook_; }
  // Every worksheet of the workbook; empty until they are known.
  QComboBox* sheet_list() const { return sheet_list_; }

  void open_dialog();
  // 開く…, a dropped file or one of 最近使ったファイル: lists the sheets of
  // `workbook` on the worker and, if it can be read, makes it the workbook
  // of the rest of the run; otherwise one message, and nothing changes.
  void choose_workbook(const std::filesystem::path& workbook);
  // 貼り付け (Ctrl+V): a block of cells from the clipboard.
  void paste();
  // A shared link (…#d=…): its data, as a paste's; a broken link is one
  // message, and nothing changes.
  void open_link(const std::string& link);
  // 最近使ったファイル: the workbooks offered again.
  void fill_recent_files(QMenu* menu);

  // Whether a drag carries a file the window takes; a drop of one chooses it.
  static bool carries_file(const QMimeData* mime);
  void drop(QDropEvent* event);

  // The list shows the form's sheet: its entry, or none when the workbook
  // has no such sheet.
  void show_chosen_sheet();
  // At the form's zoom, as the controls of the layout table.
  void place(const FormScale& scale);

 private:
  void build_sheet_list();
  void list_sheets_quietly();
  void show_sheets(const std::vector<std::string>& sheets);
  void sheet_activated(int index);
  void workbook_opened(WorkbookLoad& load);

  MainWindow& main_;
  std::filesystem::path workbook_;
  QComboBox* sheet_list_ = nullptr;
  WorkbookLoad* sheet_listing_ = nullptr;  // the list of the first workbook's sheets, read at start
};

}  // namespace hakohige

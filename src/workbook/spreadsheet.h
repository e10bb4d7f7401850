#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_value.h"
#include "workbook/read_limits.h"

namespace hakohige {

class ByteSource;
class SheetWindow;
class XlsxBook;

// A small spreadsheet application of our own, answering the requests that
// the import makes of one, with the names those requests have there:
// Workbooks.Open, Visible, Workbooks(name), Worksheets(name),
// Cells(row, column).Value, Close, Quit. Objects are released by scope.
// Every request throws WorkbookError (naming the file) when it fails.
namespace sheetapp {

// The cells a worksheet answers for: A1 to M501, what the import reads.
inline constexpr int kWindowRows = 501;
inline constexpr int kWindowColumns = 13;

class Worksheet;

class Range {
 public:
  // The cell's value: empty, a number, a text, a truth or an error value.
  CellValue Value() const;

 private:
  friend class Worksheet;
  Range(const Worksheet& sheet, int row, int column) : sheet_(sheet), row_(row), column_(column) {}
  const Worksheet& sheet_;
  int row_;
  int column_;
};

class Worksheet {
 public:
  ~Worksheet();
  // Row first, then column, both from 1; within A1 to M501.
  Range Cells(int row, int column) const;
  const std::string& Name() const;

 private:
  friend class Range;
  friend class Workbook;
  Worksheet(std::shared_ptr<XlsxBook> book, SheetWindow window, std::filesystem::path file);
  std::shared_ptr<XlsxBook> book_;  // shared: a reread after a change leaves this sheet as it was read
  std::unique_ptr<SheetWindow> window_;
  std::filesystem::path file_;
};

class Workbook {
 public:
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // The worksheet of that name (an exact match first, then one ignoring
  // case). Reads its cells and their shared strings; when the file was
  // written to meanwhile, reads the workbook again once.
  Worksheet& Worksheets(std::string_view name);
  std::vector<std::string> SheetNames() const;
  // The file name as the file system spells it ("データC2.xlsx").
  std::string Name() const { return path_.filename().string(); }
  // Nothing was changed, so nothing is written whatever SaveChanges says:
  // the file stays byte for byte as it was. Worksheets of this workbook
  // are released; the file is closed.
  void Close(bool SaveChanges);

 private:
  friend class WorkbookCollection;
  Workbook(std::filesystem::path path, const ReadLimits& limits);
  template <typename Read>
  auto read_consistently(Read read);

  std::filesystem::path path_;
  ReadLimits limits_;
  std::unique_ptr<ByteSource> source_;
  std::shared_ptr<XlsxBook> book_;
  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

class WorkbookCollection {
 public:
  // Opens the workbook at `Filename` read-only. UpdateLinks is accepted
  // for the call's sake: links to other workbooks are never followed.
  Workbook& Open(const std::filesystem::path& Filename, int UpdateLinks);
  // An open workbook by file name: exact first, then ignoring case.
  // Throws std::out_of_range when none is open by that name.
  Workbook& Item(std::string_view name);

 private:
  friend class Application;
  explicit WorkbookCollection(const ReadLimits& limits) : limits_(limits) {}
  ReadLimits limits_;
  std::vector<std::unique_ptr<Workbook>> books_;
};

class Application {
 public:
  explicit Application(const ReadLimits& limits = {}) : workbooks_(limits) {}
  WorkbookCollection& Workbooks() { return workbooks_; }
  // There is no window to show: accepted, and nothing happens.
  void Visible(bool) {}
  // Closes whatever is still open, without writing anything.
  void Quit();

 private:
  WorkbookCollection workbooks_;
};

}  // namespace sheetapp

}  // namespace hakohige

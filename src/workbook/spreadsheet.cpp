#include "workbook/spreadsheet.h"

#include <stdexcept>

#include "workbook/byte_source.h"
#include "workbook/consistent_read.h"
#include "workbook/name_match.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx_book.h"

namespace hakohige::sheetapp {

CellValue Range::Value() const {
  try {
    return sheet_.book_->value(*sheet_.window_, row_, column_);
  } catch (WorkbookError& e) {
    e.file(sheet_.file_);
    throw;
  }
}

Worksheet::Worksheet(std::shared_ptr<XlsxBook> book, SheetWindow window, std::filesystem::path file)
    : book_(std::move(book)), window_(std::make_unique<SheetWindow>(std::move(window))), file_(std::move(file)) {}

Worksheet::~Worksheet() = default;

Range Worksheet::Cells(int row, int column) const {
  if (row < 1 || row > kWindowRows || column < 1 || column > kWindowColumns) {
    throw std::out_of_range("cell outside A1:M501");
  }
  return Range(*this, row, column);
}

const std::string& Worksheet::Name() const { return window_->sheet(); }

template <typename Read>
auto Workbook::read_consistently(Read read) {
  if (!source_) throw std::logic_error("workbook already closed");
  try {
    return hakohige::read_consistently(*source_, book_, limits_, read);
  } catch (WorkbookError& e) {
    e.file(path_);
    throw;
  }
}

Workbook::Workbook(std::filesystem::path path, const ReadLimits& limits) : path_(std::move(path)), limits_(limits) {
  source_ = FileSource::open(path_);
  read_consistently([](XlsxBook&) { return 0; });
}

Workbook::~Workbook() = default;

Worksheet& Workbook::Worksheets(std::string_view name) {
  SheetWindow window = read_consistently(
      [&](XlsxBook& book) { return book.read_window(name, kWindowRows, kWindowColumns); });
  sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(book_, std::move(window), path_)));
  return *sheets_.back();
}

std::vector<std::string> Workbook::SheetNames() const {
  if (!book_) throw std::logic_error("workbook already closed");
  return book_->sheet_names();
}

void Workbook::Close(bool /*SaveChanges*/) {
  sheets_.clear();
  book_.reset();
  source_.reset();
}

Workbook& WorkbookCollection::Open(const std::filesystem::path& Filename, int /*UpdateLinks*/) {
  books_.push_back(std::unique_ptr<Workbook>(new Workbook(Filename, limits_)));
  return *books_.back();
}

Workbook& WorkbookCollection::Item(std::string_view name) {
  std::vector<std::string> names;
  std::vector<Workbook*> open;
  for (const auto& book : books_) {
    if (book->source_) {
      names.push_back(book->Name());
      open.push_back(book.get());
    }
  }
  const auto at = find_name(names.size(), [&](std::size_t i) -> std::string_view { return names[i]; }, name);
  if (!at) throw std::out_of_range("no open workbook of that name");
  return *open[*at];
}

void Application::Quit() {
  for (const auto& book : workbooks_.books_) book->Close(false);
}

}  // namespace hakohige::sheetapp

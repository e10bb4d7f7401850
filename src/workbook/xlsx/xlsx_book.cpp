#include "workbook/xlsx/xlsx_book.h"

#include "workbook/xlsx/cell_typing.h"
#include "workbook/package/file_signature.h"
#include "workbook/workbook_error.h"

namespace hakohige {

SheetWindow::SheetWindow(std::string sheet, int rows, int columns)
    : sheet_(std::move(sheet)), rows_(rows), columns_(columns),
      slots_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), -1) {
  cells_.reserve(slots_.size());
}

const RawCell* SheetWindow::at(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return nullptr;
  const int slot = slots_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  return slot < 0 ? nullptr : &cells_[static_cast<std::size_t>(slot)];
}

void SheetWindow::put(RawCell&& cell) {
  const CellPosition at = cell.position;
  if (at.row < 1 || at.row > rows_ || at.column < 1 || at.column > columns_) return;
  int& slot = slots_[static_cast<std::size_t>((at.row - 1) * columns_ + at.column - 1)];
  if (slot >= 0) {  // written twice: the later one counts
    cells_[static_cast<std::size_t>(slot)] = std::move(cell);
    return;
  }
  slot = static_cast<int>(cells_.size());
  cells_.push_back(std::move(cell));
}

XlsxBook::XlsxBook(ByteSource& source, const ReadLimits& limits) : limits_(limits), budget_(limits_.max_text_bytes) {
  const bool zip_signature = check_signature(source);
  try {
    archive_.emplace(source, limits_);
  } catch (WorkbookError& e) {
    // A zip whose end is missing looks like no zip to libzip.
    if (e.kind() == WorkbookError::Kind::NotZip && zip_signature) {
      throw WorkbookError(WorkbookError::Kind::DamagedArchive)
          .detail("zip の目録が見つかりません。途中で切れている可能性があります");
    }
    throw;
  }
  map_ = read_sheet_map(*archive_, limits_);
  strings_.emplace(*archive_, map_.shared_strings_part, limits_, budget_);
}

SheetWindow XlsxBook::read_window(std::string_view name, int rows, int columns) {
  const SheetEntry* entry = map_.find(name);
  if (entry == nullptr) {
    throw WorkbookError(WorkbookError::Kind::SheetMissing).sheet(std::string(name)).sheets(map_.names());
  }
  SheetWindow window(entry->name, rows, columns);
  try {
    if (!entry->is_worksheet) throw WorkbookError(WorkbookError::Kind::NotWorksheet);
    std::optional<PartStream> stream = archive_->open(entry->part);
    if (!stream) throw WorkbookError(WorkbookError::Kind::MissingPart).part(entry->part);

    std::optional<std::size_t> last_string;
    CellPosition last_string_cell;
    SheetReader reader(*stream, rows, columns, limits_, budget_);
    while (RawCell* cell = reader.next()) {
      const std::optional<std::size_t> index = shared_string_index(*cell);
      if (index && (!last_string || *index > *last_string)) {
        last_string = index;
        last_string_cell = cell->position;
      }
      window.put(std::move(*cell));
    }
    // All reading happens here, so that the caller can tell afterwards
    // whether the file stayed the same throughout.
    if (last_string) strings_->at(*last_string, last_string_cell);
  } catch (WorkbookError& e) {
    e.sheet(entry->name);
    throw;
  }
  return window;
}

CellValue XlsxBook::value(const SheetWindow& window, int row, int column) {
  const RawCell* cell = window.at(row, column);
  if (cell == nullptr) return CellValue::empty();
  try {
    return typed_value(*cell, *strings_, map_.date1904, limits_);
  } catch (WorkbookError& e) {
    e.sheet(window.sheet());
    throw;
  }
}

}  // namespace hakohige

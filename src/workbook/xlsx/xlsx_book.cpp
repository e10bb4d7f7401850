/*
 * Opens an .xlsx package and copies the top-left rectangle of one sheet into a compact window
 * whose cells are typed later. Opening checks the signature, then reads the zip, the sheet map and
 * the shared strings in that order, since the map needs the zip and the strings need both.
 * read_window() streams cells into a SheetWindow and ends by asking for the highest shared string
 * it met, so that value() can type cells afterwards. The sheet reader and the shared strings
 * charge the same text budget, and errors that arise within a sheet leave with its name added.
 */
#include "workbook/xlsx/xlsx_book.h"

#include "workbook/xlsx/cell_typing.h"
#include "workbook/package/file_signature.h"
#include "workbook/workbook_error.h"

namespace hakohige {

// Both factors are widened before they are multiplied, so the product is not limited to the range
// of int. A negative count would turn into a huge size.
SheetWindow::SheetWindow(std::string sheet, int rows, int columns)
    : sheet_(std::move(sheet)), rows_(rows), columns_(columns),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

std::optional<CellText> SheetWindow::at(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return std::nullopt;
  // Cells lie row by row: with 3 columns, row 2 column 1 is index 3.
  const Stored& s = cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  if ((s.flags & kPresent) == 0) return std::nullopt;
  // substr() on the view copies nothing, so the result holds only until a put(), which may grow or
  // repack texts_.
  const std::string_view texts(texts_);
  return CellText{{row, column},
                  texts.substr(s.at, s.type_size),
                  texts.substr(s.at + s.type_size, s.value_size),
                  texts.substr(s.at + s.type_size + s.value_size, s.inline_size),
                  (s.flags & kHasValue) != 0,
                  (s.flags & kHasInline) != 0,
                  (s.flags & kRepeated) != 0};
}

// Written twice, the later one counts. The earlier one's texts are left
// behind until they would be as much as the cells' own, then the texts are
// packed again: a sheet that writes one cell over and over stays bounded.
void SheetWindow::put(const RawCell& cell) {
  const CellPosition at = cell.position;
  if (at.row < 1 || at.row > rows_ || at.column < 1 || at.column > columns_) return;
  Stored& s = cells_[static_cast<std::size_t>((at.row - 1) * columns_ + at.column - 1)];
  // The old sizes must leave live_ before the lines below overwrite them.
  if ((s.flags & kPresent) != 0) live_ -= std::size_t{s.type_size} + s.value_size + s.inline_size;
  // The offset is taken before the texts are appended, so it points at the first of the three.
  s.at = static_cast<std::uint32_t>(texts_.size());
  s.type_size = static_cast<std::uint32_t>(cell.type.size());
  s.value_size = static_cast<std::uint32_t>(cell.value.size());
  s.inline_size = static_cast<std::uint32_t>(cell.inline_text.size());
  s.flags = static_cast<std::uint8_t>(kPresent | (cell.has_value ? kHasValue : 0) |
                                      (cell.has_inline ? kHasInline : 0) | (cell.repeated ? kRepeated : 0));
  ((texts_ += cell.type) += cell.value) += cell.inline_text;
  live_ += cell.type.size() + cell.value.size() + cell.inline_text.size();
  // The slack keeps small windows from packing at all: with 3 MiB live, packing waits until the
  // buffer passes 7 MiB.
  constexpr std::size_t kSlack = 1u << 20;
  if (texts_.size() > 2 * live_ + kSlack) pack();
}

void SheetWindow::pack() {
  std::string packed;
  packed.reserve(live_);
  for (Stored& s : cells_) {
    if ((s.flags & kPresent) == 0) continue;
    const std::size_t size = std::size_t{s.type_size} + s.value_size + s.inline_size;
    const auto from = static_cast<std::uint32_t>(packed.size());
    // Copies from the old offset, so s.at may change only afterwards. live_ stays as it is,
    // because only dead text is dropped.
    packed.append(texts_, s.at, size);
    s.at = from;
  }
  texts_ = std::move(packed);
}

XlsxBook::XlsxBook(ByteSource& source, const ReadLimits& limits) : limits_(limits), budget_(limits_.max_text_bytes) {
  const bool zip_signature = check_signature(source);
  try {
    archive_.emplace(source, limits_);
  } catch (WorkbookError& e) {
    // A zip whose end is missing looks like no zip to the archive reader.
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
  // Takes the map's spelling of the name, which may differ from the caller's in case or width.
  SheetWindow window(entry->name, rows, columns);
  try {
    if (!entry->is_worksheet) throw WorkbookError(WorkbookError::Kind::NotWorksheet);
    std::optional<PartStream> stream = archive_->open(entry->part);
    if (!stream) throw WorkbookError(WorkbookError::Kind::MissingPart).part(entry->part);

    std::optional<std::size_t> last_string;
    CellPosition last_string_cell;
    SheetReader reader(*stream, rows, columns, limits_, budget_);
    while (RawCell* cell = reader.next()) {
      const std::optional<std::size_t> index = shared_string_index(cell->text());
      // Only the highest index is kept: cells that refer to strings 4, 9 and 2 leave 9, with the
      // position of its cell.
      if (index && (!last_string || *index > *last_string)) {
        last_string = index;
        last_string_cell = cell->position;
      }
      // The texts are copied here, before the next call of next() may reuse the cell.
      window.put(*cell);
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

// A position outside the window and a cell the sheet lacks both give the empty value.
CellValue XlsxBook::value(const SheetWindow& window, int row, int column) {
  const std::optional<CellText> cell = window.at(row, column);
  if (!cell) return CellValue::empty();
  try {
    return typed_value(*cell, *strings_, map_.date1904, limits_);
  } catch (WorkbookError& e) {
    e.sheet(window.sheet());
    throw;
  }
}

}  // namespace hakohige

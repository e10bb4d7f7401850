#include "workbook/import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/double_text.h"
#include "workbook/book.h"
#include "workbook/package/byte_source.h"
#include "workbook/consistent_read.h"
#include "workbook/workbook_error.h"
#include "workbook/open_book.h"

namespace hakohige {

namespace {

// The cells a load can read: A1 to M501.
constexpr int kSheetRows = kMaxValues + 1;
constexpr int kSheetColumns = kSeriesSlots + 1;

// The numbers the values of one sheet give.
class NumberReader {
 public:
  explicit NumberReader(const SheetCells& sheet) : sheet_(sheet) {}

  // The leading number of the value's text form, so that a number cell
  // passes through its 15-digit writing (0.1 + 0.2 gives 0.3); a number
  // cell is always wholly a number. A number whose shortest writing has at
  // most 15 digits reads back from its 15-digit writing as the very same
  // number: the detour is left out. Zeros (-0 reads back as 0) and
  // subnormals take it.
  NumberReading number(const CellValue& value, int row, int column) {
    if (value.kind == CellValue::Kind::Number && std::isnormal(value.number) && fits_fifteen_digits(value.number)) {
      return {value.number, true, true};
    }
    const std::optional<NumberReading> reading = reading_of(value);
    if (!reading) {
      throw WorkbookError(WorkbookError::Kind::NumberTooLarge).sheet(sheet_.sheet()).cell(sheet_.place(row, column));
    }
    if (value.kind == CellValue::Kind::Number) return {reading->value, true, true};
    return *reading;
  }

 private:
  static std::optional<NumberReading> read(const CellValue& value) {
    if (value.kind == CellValue::Kind::Text || value.kind == CellValue::Kind::Error) {
      return read_leading_number(value.text.str());
    }
    return read_leading_number(text_form(value));
  }

  // A long text that many cells share is scanned once, not once per cell.
  std::optional<NumberReading> reading_of(const CellValue& value) {
    constexpr std::size_t kLong = 256;
    if (value.kind != CellValue::Kind::Text || value.text.size() < kLong) return read(value);
    const std::string* storage = &value.text.str();
    const auto found = long_texts_.find(storage);
    if (found != long_texts_.end()) return found->second;
    return long_texts_.emplace(storage, read(value)).first->second;
  }

  const SheetCells& sheet_;
  std::unordered_map<const std::string*, std::optional<NumberReading>> long_texts_;
};

// The text of a cell as a note quotes it: a long text that many cells
// share is cut once.
class NotedTexts {
 public:
  std::string of(const CellValue& value) {
    if (value.kind != CellValue::Kind::Text && value.kind != CellValue::Kind::Error) return noted_text(text_form(value));
    if (value.text.size() <= kNotedTextBytes) return value.text.str();
    const std::string* storage = &value.text.str();
    const auto found = cut_.find(storage);
    if (found != cut_.end()) return found->second;
    return cut_.emplace(storage, noted_text(value.text.str())).first->second;
  }

 private:
  std::unordered_map<const std::string*, std::string> cut_;
};

// What the cells of one series tell besides their numbers, gathered as
// they are read and summed up per column when the series is done.
class SeriesNotes {
 public:
  SeriesNotes(const SheetCells& sheet, const CellValue& name, int column, NotedTexts& texts)
      : sheet_(sheet), column_(column), texts_(texts), series_(noted_text(text_form(name))) {}

  void number() { any_number_ = true; }
  void text_without_number(const CellValue& value, int row) { no_number_.push_back(noted(value, row, 0)); }
  void leading_number(const CellValue& value, int row, double number) {
    any_number_ = true;
    leading_.push_back(noted(value, row, number));
  }
  void blanks_skipped(int count) { blanks_ += count; }
  void ended_by_blank(int blank_row, int first_below, int below) {
    blank_row_ = blank_row;
    first_below_ = first_below;
    below_ = below;
  }

  void add_to(std::vector<ImportNote>& notes, const ImportOptions& options) && {
    using Kind = ImportNote::Kind;
    if (!any_number_ && !no_number_.empty()) {
      ImportNote& note = add(notes, Kind::NoNumbers, no_number_.front().cell);
      note.left_out = options.skip_missing;
      note.cells = std::move(no_number_);
    } else if (!no_number_.empty() && !options.skip_missing) {
      add(notes, Kind::TextsReadAsZero, no_number_.front().cell).cells = std::move(no_number_);
    } else if (options.skip_missing && (!no_number_.empty() || blanks_ > 0)) {
      ImportNote& note = add(notes, Kind::MissingSkipped, no_number_.empty() ? std::string() : no_number_.front().cell);
      note.count = blanks_;
      note.cells = std::move(no_number_);
    }
    if (!leading_.empty()) add(notes, Kind::LeadingNumbers, leading_.front().cell).cells = std::move(leading_);
    if (below_ > 0) {
      ImportNote& note = add(notes, Kind::BlankEndsSeries, sheet_.place(first_below_, column_));
      note.blank = sheet_.place(blank_row_, column_);
      note.count = below_;
    }
  }

 private:
  NotedCell noted(const CellValue& value, int row, double number) {
    return {sheet_.place(row, column_), texts_.of(value), number};
  }
  ImportNote& add(std::vector<ImportNote>& notes, ImportNote::Kind kind, std::string cell) const {
    ImportNote& note = notes.emplace_back();
    note.kind = kind;
    note.sheet = sheet_.sheet();
    note.series = series_;
    note.cell = std::move(cell);
    return note;
  }

  const SheetCells& sheet_;
  int column_;
  NotedTexts& texts_;
  std::string series_;
  bool any_number_ = false;
  std::vector<NotedCell> no_number_;
  std::vector<NotedCell> leading_;
  int blanks_ = 0;
  int blank_row_ = 0, first_below_ = 0, below_ = 0;
};

// Cells below `row` that hold something, down to the last row read; a cell
// the reader cannot type counts too, since it holds something.
std::pair<int, int> filled_below(SheetCells& sheet, int row, int column) {
  int first = 0, count = 0;
  for (int r = row + 1; r <= kSheetRows; ++r) {
    bool filled = true;
    try {
      filled = !is_empty_text(sheet.value(r, column));
    } catch (const WorkbookError&) {
    }
    if (!filled) continue;
    if (first == 0) first = r;
    ++count;
  }
  return {first, count};
}

// The values of series k from row 2 down: to its first blank cell, or,
// with skip_missing, past blanks and texts that give no number to its last
// value within the rows read.
Series read_series(SheetCells& sheet, int k, CellValue name, const ImportOptions& options, NumberReader& numbers,
                   NotedTexts& texts, ImportReport& report) {
  const int column = k + 2;
  Series series{k, std::move(name), {}, {}, {}};
  SeriesNotes notes(sheet, series.name, column, texts);
  int blanks = 0;  // skipped since the last value
  for (int row = 2; row <= kSheetRows; ++row) {
    CellValue value = sheet.value(row, column);
    if (is_empty_text(value)) {
      if (options.skip_missing) {
        ++blanks;
        continue;
      }
      series.cells.push_back(std::move(value));
      const auto [first_below, below] = filled_below(sheet, row, column);
      notes.ended_by_blank(row, first_below, below);
      break;
    }
    const NumberReading reading = numbers.number(value, row, column);
    if (!reading.found) {
      notes.text_without_number(value, row);
      if (options.skip_missing) continue;
    } else if (!reading.whole) {
      notes.leading_number(value, row, reading.value);
    } else {
      notes.number();
    }
    notes.blanks_skipped(std::exchange(blanks, 0));
    series.cells.push_back(std::move(value));
    series.values.push_back(reading.value);
    series.rows.push_back(row);
  }
  // Left out past its last value, the series ends as at a blank cell.
  if (options.skip_missing && series.values.size() < static_cast<std::size_t>(kMaxValues)) {
    series.cells.push_back(CellValue::empty());
  }
  std::move(notes).add_to(report.notes, options);
  return series;
}

// Title (A1), unit (A2), the names B1 to M1, then each present series,
// series in ascending order, and what the load tells of them.
Imported read_sheet(SheetCells& sheet, const ImportOptions& options) {
  NumberReader numbers(sheet);
  NotedTexts texts;
  Imported imported;
  DataSet& data = imported.data;
  data.title = sheet.value(1, 1);
  data.unit = sheet.value(2, 1);
  data.sheet = sheet.sheet();
  std::array<CellValue, kSeriesSlots> names;
  for (int k = 0; k < kSeriesSlots; ++k) names[static_cast<std::size_t>(k)] = sheet.value(1, k + 2);

  for (int k = 0; k < kSeriesSlots; ++k) {
    CellValue& name = names[static_cast<std::size_t>(k)];
    if (is_empty_text(name)) continue;
    data.series.push_back(read_series(sheet, k, std::move(name), options, numbers, texts, imported.report));
  }
  imported.report.sole_sheet = sheet.sole_sheet();
  for (ImportNote& note : sheet.notes()) imported.report.notes.push_back(std::move(note));
  return imported;
}

// Runs a read so that only a WorkbookError leaves it, naming the file: the
// reader's own faults and a lack of memory become one too.
template <typename Read>
auto at_the_boundary(const std::filesystem::path& shown_as, Read read) {
  try {
    return read();
  } catch (WorkbookError& e) {
    e.file(shown_as);
    throw;
  } catch (const std::bad_alloc&) {
    throw WorkbookError(WorkbookError::Kind::OutOfMemory).file(shown_as);
  } catch (...) {
    throw WorkbookError(WorkbookError::Kind::ReaderFault).file(shown_as);
  }
}

}  // namespace

bool skipping_missing_changes(const std::vector<ImportNote>& notes) {
  return std::any_of(notes.begin(), notes.end(), [](const ImportNote& note) {
    return note.kind == ImportNote::Kind::TextsReadAsZero || note.kind == ImportNote::Kind::BlankEndsSeries ||
           (note.kind == ImportNote::Kind::NoNumbers && !note.left_out);
  });
}

Imported ImportDataSheet(ByteSource& bytes, const std::filesystem::path& shown_as, const std::string& sheet,
                         const ReadLimits& limits, const ImportOptions& options) {
  return at_the_boundary(shown_as, [&] {
    // The sheet's cells are read in one go, again from the start if the
    // file changed meanwhile; the values are typed from them afterwards,
    // cell by cell, in the order of the reads.
    const std::unique_ptr<SheetCells> cells = read_consistently(
        bytes, [&] { return open_book(bytes, shown_as, limits); },
        [&](Book& book) { return book.read_window(sheet, kSheetRows, kSheetColumns); });
    return read_sheet(*cells, options);
  });
}

Imported ImportDataSheet(const std::filesystem::path& workbook, const std::string& sheet,
                         const ImportOptions& options) {
  // Opened read-only; nothing here writes, renames or locks the file.
  const std::unique_ptr<FileSource> file = at_the_boundary(workbook, [&] { return FileSource::open(workbook); });
  return ImportDataSheet(*file, workbook, sheet, ReadLimits{}, options);
}

Imported ImportSheetCells(SheetCells& cells, const ImportOptions& options) { return read_sheet(cells, options); }

SheetList list_sheets(ByteSource& bytes, const std::filesystem::path& shown_as) {
  SheetList list = at_the_boundary(shown_as, [&] {
    return read_consistently(
        bytes, [&] { return open_book(bytes, shown_as, ReadLimits{}); },
        [](Book& book) { return book.sheet_list(); });
  });
  if (list.cut) list.cut->file(shown_as);
  return list;
}

SheetList list_sheets(const std::filesystem::path& workbook) {
  const std::unique_ptr<FileSource> file = at_the_boundary(workbook, [&] { return FileSource::open(workbook); });
  return list_sheets(*file, workbook);
}

}  // namespace hakohige

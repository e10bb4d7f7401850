#include "workbook/import.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#include "workbook/book.h"
#include "workbook/byte_source.h"
#include "workbook/consistent_read.h"
#include "workbook/workbook_error.h"
#include "workbook/open_book.h"

namespace hakohige {

namespace {

// The cells a load can read: A1 to M501.
constexpr int kSheetRows = kMaxValues + 1;
constexpr int kSheetColumns = kSeriesSlots + 1;

// What one load writes, gathered first so that a failure on the way leaves
// the analysis state as it was.
struct StagedSeries {
  std::vector<CellValue> cells;  // positions 1 to N, and N + 1 (the empty cell) when N < 500
  std::vector<double> values;    // positions 1 to N
};

struct StagedSheet {
  CellValue title;
  CellValue unit;
  PerSeries<CellValue> names;
  PerSeries<std::optional<StagedSeries>> series;  // present series only
};

// Whether a number's shortest round-trip writing has at most 15 significant
// digits: then its 15-digit writing reads back as the very same number, and
// the detour through text can be left out. Zeros (-0 reads back as 0) and
// subnormals take the detour.
bool fits_fifteen_digits(double number) {
  if (!std::isnormal(number)) return false;
  if (number == std::trunc(number) && std::fabs(number) < 1e15) return true;  // a whole number of up to 15 digits
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::scientific);
  if (ec != std::errc()) return false;
  int count = 0;
  for (const char* p = digits; p != end && *p != 'e'; ++p) count += (*p >= '0' && *p <= '9');
  return count <= 15;
}

// The numbers the values of one sheet give, and the notes on the texts
// that gave no number or only a leading part of one.
class NumberReader {
 public:
  NumberReader(const SheetCells& sheet, ImportReport& report) : sheet_(sheet), report_(report) {}

  // The leading number of the value's text form, so that a number cell
  // passes through its 15-digit writing (0.1 + 0.2 gives 0.3).
  double number(const CellValue& value, int row, int column) {
    if (value.kind == CellValue::Kind::Number && fits_fifteen_digits(value.number)) return value.number;
    const std::optional<NumberReading> reading = reading_of(value);
    if (!reading) {
      throw WorkbookError(WorkbookError::Kind::NumberTooLarge).sheet(sheet_.sheet()).cell(sheet_.place(row, column));
    }
    if (value.kind != CellValue::Kind::Number && !reading->whole) {
      ImportNote note;
      note.sheet = sheet_.sheet();
      note.cell = sheet_.place(row, column);
      note.text = value.kind == CellValue::Kind::Text ? value.text : SharedText(text_form(value));
      note.number = reading->value;
      report_.notes.push_back(std::move(note));
    }
    return reading->value;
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
  ImportReport& report_;
  std::unordered_map<const std::string*, std::optional<NumberReading>> long_texts_;
};

// Title (A1), unit (A2), the names B1 to M1, then each present series from
// row 2 down to its first empty cell, series in ascending order.
StagedSheet read_sheet(SheetCells& sheet, ImportReport& report) {
  NumberReader numbers(sheet, report);
  StagedSheet staged;
  staged.title = sheet.value(1, 1);
  staged.unit = sheet.value(2, 1);
  for (int k = 0; k < kSeriesSlots; ++k) staged.names[k] = sheet.value(1, k + 2);

  for (int k = 0; k < kSeriesSlots; ++k) {
    if (is_empty_text(staged.names[k])) continue;
    StagedSeries& series = staged.series[k].emplace();
    for (int n = 1; n <= kMaxValues; ++n) {
      series.cells.push_back(sheet.value(n + 1, k + 2));
      if (is_empty_text(series.cells.back())) break;
      series.values.push_back(numbers.number(series.cells.back(), n + 1, k + 2));
    }
  }
  return staged;
}

// The cells' data staged, and what the load tells of them.
ImportReport stage(SheetCells& cells, StagedSheet& staged) {
  ImportReport report;
  staged = read_sheet(cells, report);
  report.sheet = cells.sheet();
  report.sole_sheet = cells.sole_sheet();
  for (ImportNote& note : cells.notes()) report.notes.push_back(std::move(note));
  return report;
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

// Cannot fail: everything is moved into place.
void apply(StagedSheet& staged, AnalysisState& state) noexcept {
  state.DataTitle = std::move(staged.title);
  state.DataUnit = std::move(staged.unit);
  for (std::size_t k = 0; k < kSeriesSlots; ++k) {
    state.SeriesName[k] = std::move(staged.names[k]);
    if (!staged.series[k]) continue;
    StagedSeries& series = *staged.series[k];
    for (std::size_t i = 0; i < series.cells.size(); ++i) state.CellValue[k][i + 1] = std::move(series.cells[i]);
    for (std::size_t i = 0; i < series.values.size(); ++i) state.SeriesValue[k][i + 1] = series.values[i];
    state.SeriesCount[k] = static_cast<int>(series.values.size());
  }
}

}  // namespace

ImportReport ImportDataSheet(AnalysisState& state, ByteSource& bytes, const std::filesystem::path& shown_as,
                             const ReadLimits& limits) {
  // The stage works on a copy of the sheet name taken first.
  const std::string sheet_name = state.SheetName;
  StagedSheet staged;
  ImportReport report;
  at_the_boundary(shown_as, [&] {
    // The sheet's cells are read in one go, again from the start if the
    // file changed meanwhile; the values are typed from them afterwards,
    // cell by cell, in the order of the reads.
    const std::unique_ptr<SheetCells> cells = read_consistently(
        bytes, [&] { return open_book(bytes, shown_as, limits); },
        [&](Book& book) { return book.read_window(sheet_name, kSheetRows, kSheetColumns); });
    report = stage(*cells, staged);
  });
  apply(staged, state);
  return report;
}

ImportReport ImportDataSheet(AnalysisState& state, const std::filesystem::path& workbook) {
  // Opened read-only; nothing here writes, renames or locks the file.
  const std::unique_ptr<FileSource> file = at_the_boundary(workbook, [&] { return FileSource::open(workbook); });
  return ImportDataSheet(state, *file, workbook);
}

ImportReport ImportSheetCells(AnalysisState& state, SheetCells& cells) {
  StagedSheet staged;
  ImportReport report = stage(cells, staged);
  apply(staged, state);
  return report;
}

std::vector<std::string> list_sheets(ByteSource& bytes, const std::filesystem::path& shown_as) {
  return at_the_boundary(shown_as, [&] {
    return read_consistently(
        bytes, [&] { return open_book(bytes, shown_as, ReadLimits{}); },
        [](Book& book) { return book.sheet_names(); });
  });
}

std::vector<std::string> list_sheets(const std::filesystem::path& workbook) {
  const std::unique_ptr<FileSource> file = at_the_boundary(workbook, [&] { return FileSource::open(workbook); });
  return list_sheets(*file, workbook);
}

}  // namespace hakohige

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_value.h"
#include "workbook/package/archive.h"
#include "workbook/book.h"
#include "workbook/iso_date.h"
#include "workbook/read_limits.h"

namespace hakohige {

// One table:table-cell of an OpenDocument spreadsheet as written, before
// its type is applied (ODF 1.3 Part 3, 19.385 office:value-type); its
// texts are views of the window that holds it.
struct OdsCell {
  std::string_view value_type;       // office:value-type: float, percentage, currency, date, time, boolean, string, or empty
  std::string_view value;            // office:value, date-value, time-value or boolean-value, as the type asks
  std::string_view shown;            // float: the text:p paragraphs, joined by line feeds
  const SharedText* text = nullptr;  // string: string-value, else the paragraphs; error: the code
  bool error = false;                // calcext:value-type="error": a formula's error
};

// The cells of a rectangle at the top left of one table. A cell repeated
// over rows and columns is kept once, whatever it covers. Their texts
// share one buffer, as the .xlsx window's do; a text cell's text is shared
// by every cell it covers.
class OdsWindow {
 public:
  OdsWindow(std::string sheet, int rows, int columns);
  const std::string& sheet() const { return sheet_; }
  std::int64_t null_date = kDefaultNullDate;  // table:null-date, from 1970-01-01
  // The cell covering (row, column), or nothing.
  std::optional<OdsCell> at(int row, int column) const;
  // Puts a cell over rows [row, row + rows) and columns [column, column +
  // columns), as far as they fall in the window; `text` only for a string
  // or an error.
  void put(std::string_view value_type, std::string_view value, std::string_view shown, std::optional<SharedText> text,
           bool error, std::int64_t row, std::int64_t rows, std::int64_t column, std::int64_t columns);

 private:
  // Where the type, value and shown text of the cell covering a slot lie
  // in texts_, one after the other; a text cell's text is shared_[shown].
  // Every slot a repeated cell covers points at the same texts.
  struct Stored {
    std::uint32_t at = 0;
    std::uint32_t type_size = 0;
    std::uint32_t value_size = 0;
    std::uint32_t shown = 0;  // the size of its text, or with kText its index in shared_
    std::uint8_t flags = 0;   // kPresent, kText, kError
  };
  static constexpr std::uint8_t kPresent = 1, kText = 2, kError = 4;

  std::string sheet_;
  int rows_;
  int columns_;
  std::vector<Stored> cells_;  // rows × columns
  std::string texts_;
  std::vector<SharedText> shared_;
};

// The table names of content.xml in document order; all of it is parsed.
// A fault after the first table ends the list there (SheetList::cut);
// before it, it throws WorkbookError naming the part.
SheetList read_table_names(Archive& archive, const ReadLimits& limits);

// The window of the table with this exact name, parsing no further than
// the window's last row; or, when there is none, the names of all tables.
// With `index`, the table at that position instead, whatever its name.
struct OdsLookup {
  std::optional<OdsWindow> window;
  std::vector<std::string> names;  // complete only when no window was found
};
OdsLookup read_table_window(Archive& archive, std::string_view name, std::optional<std::size_t> index, int rows,
                            int columns, const ReadLimits& limits);

}  // namespace hakohige

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hakohige {

// The largest sheet a workbook can describe: XFD1048576.
inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;

struct CellPosition {
  int row = 0;     // from 1
  int column = 0;  // from 1; A is 1
  bool operator==(const CellPosition&) const = default;
};

// "C7" → {7, 3}. nullopt for anything else, or beyond XFD1048576.
std::optional<CellPosition> parse_cell_reference(std::string_view text);

// The column of the letters a reference begins with, as far as they go:
// "XFD7" → 16384. 0 without letters or beyond XFD. Cheaper than a whole
// parse, for cells that lie right of a window whatever their row.
int reference_column(std::string_view text);

// A row number of a <row r="...">: 1 to 1048576, else nullopt.
std::optional<int> parse_row_number(std::string_view text);

// {7, 3} → "C7".
std::string cell_name(int row, int column);

}  // namespace hakohige

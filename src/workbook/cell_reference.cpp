#include "workbook/cell_reference.h"

namespace hakohige {

std::optional<int> parse_row_number(std::string_view text) {
  if (text.empty() || text.size() > 7 || text[0] == '0') return std::nullopt;
  int row = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + (c - '0');
  }
  if (row > kMaxRow) return std::nullopt;
  return row;
}

namespace {

// The column of the leading letters and how many there are (at most 4).
int leading_column(std::string_view text, std::size_t& letters) {
  int column = 0;
  for (letters = 0; letters < text.size() && letters < 4; ++letters) {
    char c = text[letters];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
  }
  return letters == 0 || column > kMaxColumn ? 0 : column;
}

}  // namespace

int reference_column(std::string_view text) {
  std::size_t letters = 0;
  return leading_column(text, letters);
}

std::optional<CellPosition> parse_cell_reference(std::string_view text) {
  std::size_t i = 0;
  const int column = leading_column(text, i);
  if (column == 0) return std::nullopt;
  const std::optional<int> row = parse_row_number(text.substr(i));
  if (!row) return std::nullopt;
  return CellPosition{*row, column};
}

std::string cell_name(int row, int column) {
  std::string letters;
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

}  // namespace hakohige

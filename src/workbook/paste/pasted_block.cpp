#include "workbook/paste/pasted_block.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/data_set.h"
#include "core/cell_value.h"
#include "workbook/package/byte_source.h"
#include "workbook/cell_reference.h"
#include "workbook/text/delimited_text.h"
#include "workbook/paste/html_table.h"
#include "workbook/text/text_cells.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// The block's rows kept: a row of names and 500 values.
constexpr int kKeptRows = kMaxValues + 1;

std::string block_place(int row, int column) {
  return std::to_string(row) + " 行 " + std::to_string(column) + " 列目";
}

// The fields of the block as they come, rows and columns from 1; what lies
// beyond 12 columns or the rows needed is only counted.
class Block {
 public:
  void add(const TextField& field) {
    if (field.bytes.empty()) return;
    if (field.column > kSeriesSlots) {
      if (columns_beyond_.size() < static_cast<std::size_t>(field.column)) columns_beyond_.resize(field.column);
      columns_beyond_[static_cast<std::size_t>(field.column - 1)] = true;
      return;
    }
    if (field.row > kKeptRows) {
      if (field.row != last_row_beyond_) ++rows_beyond_;
      last_row_beyond_ = field.row;
      return;
    }
    if (rows_.size() < static_cast<std::size_t>(field.row)) rows_.resize(static_cast<std::size_t>(field.row));
    rows_[static_cast<std::size_t>(field.row - 1)][static_cast<std::size_t>(field.column - 1)] = field.bytes;
  }

  bool empty() const { return rows_.empty(); }
  int columns_beyond() const { return static_cast<int>(std::count(columns_beyond_.begin(), columns_beyond_.end(), true)); }

  std::vector<PerSeries<std::string>> rows_;
  std::vector<bool> columns_beyond_;
  int rows_beyond_ = 0;  // rows past kKeptRows with data in the columns kept
  int last_row_beyond_ = 0;
};

// A name row has at least one cell that is not wholly a number.
bool is_name_row(const PerSeries<std::string>& row) {
  for (const std::string& text : row) {
    if (text.empty()) continue;
    const std::optional<NumberReading> reading = read_leading_number(text);
    if (!reading || !reading->whole) return true;
  }
  return false;
}

class PastedCells final : public TextCells {
 public:
  PastedCells(int first_value_row, std::vector<ImportNote> notes)
      : TextCells(kPastedTitle, kMaxValues + 1, kSeriesSlots + 1), first_(first_value_row), notes_(std::move(notes)) {}

  std::string place(int row, int column) const override { return block_place(row - 2 + first_, column - 1); }
  std::vector<ImportNote> notes() const override { return notes_; }

 private:
  int first_;  // the block's row of the first values
  std::vector<ImportNote> notes_;
};

ImportNote left_out(ImportNote::Kind kind, std::string cell, int count) {
  ImportNote note;
  note.kind = kind;
  note.sheet = kPastedTitle;
  note.cell = std::move(cell);
  note.count = count;
  return note;
}

std::unique_ptr<SheetCells> lay_out(Block& block) {
  const bool names = !block.rows_.empty() && is_name_row(block.rows_.front());
  const int first = names ? 2 : 1;
  // Without a name row, the 501st row holds a 501st value: left out too.
  int rows_beyond = block.rows_beyond_;
  if (!names && block.rows_.size() == static_cast<std::size_t>(kKeptRows)) {
    const PerSeries<std::string>& last = block.rows_.back();
    rows_beyond += std::any_of(last.begin(), last.end(), [](const std::string& t) { return !t.empty(); });
    block.rows_.pop_back();
  }
  std::vector<ImportNote> notes;
  if (block.columns_beyond() > 0) {
    notes.push_back(left_out(ImportNote::Kind::ColumnsLeftOut, block_place(1, kSeriesSlots + 1), block.columns_beyond()));
  }
  if (rows_beyond > 0) {
    notes.push_back(left_out(ImportNote::Kind::RowsLeftOut, block_place(first + kMaxValues, 1), rows_beyond));
  }

  auto cells = std::make_unique<PastedCells>(first, std::move(notes));
  cells->put(1, 1, kPastedTitle);
  for (int k = 0; k < kSeriesSlots; ++k) {
    const auto column = static_cast<std::size_t>(k);
    bool has_values = false;
    for (std::size_t r = static_cast<std::size_t>(first - 1); r < block.rows_.size(); ++r) {
      std::string& text = block.rows_[r][column];
      has_values = has_values || !text.empty();
      cells->put(static_cast<int>(r) + 3 - first, k + 2, std::move(text));
    }
    std::string name = names ? block.rows_.front()[column] : std::string();
    if (name.empty() && has_values) name = "系列" + std::to_string(k + 1);
    cells->put(1, k + 2, std::move(name));
  }
  return cells;
}

void read_plain(std::string_view text, Block& block, const ReadLimits& limits) {
  MemorySource source(std::span<const char>(text.data(), text.size()));
  TextUnits units(source, 0, UnitWidth::Byte, limits);
  DelimitedText fields(units, '\t', kSeriesSlots, true, limits);
  try {
    while (const TextField* field = fields.next()) block.add(*field);
  } catch (WorkbookError& e) {
    // The reader names cells as a sheet does; the user knows the block.
    if (const std::optional<CellPosition> at = parse_cell_reference(e.cell())) e.cell(block_place(at->row, at->column));
    throw;
  }
}

}  // namespace

std::unique_ptr<SheetCells> pasted_sheet(const PastedText& pasted, const ReadLimits& limits) {
  constexpr const char* kCopyLess = "名前と値の列だけを選んで、コピーし直してください。";
  if (pasted.html.size() > limits.max_text_bytes || pasted.plain.size() > limits.max_text_bytes) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .detail(byte_size_text(limits.max_text_bytes) + " を超えます")
        .hint(kCopyLess);
  }
  Block block;
  try {
    HtmlTable table(pasted.html, limits);
    while (const TextField* field = table.next()) block.add(*field);
    if (block.empty()) read_plain(pasted.plain, block, limits);  // no table, or an empty one
  } catch (WorkbookError& e) {
    if (e.kind() == WorkbookError::Kind::LimitExceeded) e.hint(kCopyLess);
    throw;
  }
  if (block.empty()) throw WorkbookError(WorkbookError::Kind::NothingPasted);
  return lay_out(block);
}

}  // namespace hakohige

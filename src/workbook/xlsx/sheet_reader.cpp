#include "workbook/xlsx/sheet_reader.h"

#include <vector>

#include "workbook/workbook_error.h"
#include "workbook/package/xml_names.h"
#include "workbook/package/xml_parser.h"
#include "workbook/xlsx/plain_cell.h"

namespace hakohige {

namespace {

WorkbookError bad_reference(std::string_view what, std::string_view text) {
  return WorkbookError(WorkbookError::Kind::DamagedPart)
      .detail(std::string(what) + quoted_excerpt(text) + "が正しくないか、XFD1048576 を超えています");
}

constexpr std::size_t kBatchCells = 256;

// Whether the <v> of a cell of type t holds a number: the longest real
// writing has 24 characters, so a long one is cut off as it is read.
bool holds_number(std::string_view t) { return t.empty() || t == "n"; }

}  // namespace

// <worksheet><sheetData><row r="2"><c r="B2" t="s"><f>…</f><v>3</v></c>
// <c r="C2" t="inlineStr"><is><t>…</t></is></c></row></sheetData>…
// (ECMA-376 Part 1, 18.3.1). Everything outside sheetData is skipped.
class SheetReader::Handler final : public XmlHandler {
 public:
  Handler(PartStream& stream, int max_row, int max_column, const ReadLimits& limits, TextBudget& budget)
      : max_row_(max_row), max_column_(max_column), limits_(limits), budget_(budget), parser_(*this, stream, limits) {}

  RawCell* next() {
    if (taken_ == ready_.size()) {
      ready_.clear();  // keeps its capacity for the next chunk
      taken_ = 0;
      while (ready_.empty() && !done_) parse_chunk();
      if (ready_.empty()) return nullptr;
    }
    return &ready_[taken_++];
  }

  void start(XmlName name, const XmlAttributes& attributes) override {
    if (!xmlns::is_main(name.uri)) return;
    if (!in_data_) {
      in_data_ = name.local == "sheetData";
      return;
    }
    if (in_cell_) {
      start_in_cell(name.local);
    } else if (name.local == "row") {
      start_row(attributes);
    } else if (name.local == "c") {
      start_cell(attributes);
    }
  }

  void end(XmlName name) override {
    if (!xmlns::is_main(name.uri) || !in_data_) return;
    if (name.local == "sheetData") {
      parser_.stop();  // nothing after the cells matters
    } else if (in_cell_) {
      end_in_cell(name.local);
    } else if (name.local == "row") {
      row_read_whole_ = row_read_whole_ || row_in_window_;
    }
  }

  // A cell that start_cell() would not keep, seen ahead of the parse: its
  // events would change nothing but the column its reference gives.
  bool pass_over(std::optional<std::string_view> r) override {
    if (!in_data_ || in_cell_) return false;
    if (!row_in_window_) return true;
    if (!r) return false;
    const int column = reference_column(*r);
    if (column <= max_column_) return false;
    right_of_window(column);
    return true;
  }

  // A plain cell, read from its bytes: the same calls as its events make.
  std::size_t read_plain(std::string_view bytes, std::string_view default_uri, int max_depth) override {
    if (!in_data_ || in_cell_) return 0;
    // The namespace of the cells stays as it was from one to the next.
    if (main_checked_ != parser_.scope_changes()) {
      main_default_ = xmlns::is_main(default_uri);
      main_checked_ = parser_.scope_changes();
    }
    if (!main_default_) return 0;
    const PlainCell plain = read_plain_cell(bytes, max_depth);
    if (plain.bytes == 0) return 0;
    PlainAttribute kept[2];
    std::size_t count = 0;
    if (plain.r) kept[count++] = {{}, "r", *plain.r};
    if (plain.t) kept[count++] = {{}, "t", *plain.t};
    start_cell(XmlAttributes({kept, count}, limits_.max_attribute_bytes));
    if (plain.has_formula) {
      start_in_cell("f");
      end_in_cell("f");
    }
    if (plain.has_value) {
      start_in_cell("v");
      if (!plain.value.empty()) text(plain.value);
      end_in_cell("v");
    }
    if (plain.has_inline) {
      start_in_cell("is");
      start_in_cell("t");
      if (!plain.inline_text.empty()) text(plain.inline_text);
      end_in_cell("t");
      end_in_cell("is");
    }
    end_in_cell("c");
    return plain.bytes;
  }

  void text(std::string_view chars) override {
    if (target_ == nullptr) return;
    if (target_->size() + chars.size() > target_limit_) {
      throw cell_limit(target_limit_ == limits_.max_number_chars
                           ? "数値が " + std::to_string(target_limit_) + " 文字を超えます"
                           : "文字列が " + byte_size_text(target_limit_) + " を超えます");
    }
    if (!budget_.take(chars.size())) throw budget_.exceeded().cell(cell_name(cell_.position.row, cell_.position.column));
    *target_ += chars;
  }

 private:
  WorkbookError cell_limit(std::string detail) const {
    return WorkbookError(WorkbookError::Kind::LimitExceeded)
        .cell(cell_name(cell_.position.row, cell_.position.column))
        .detail(std::move(detail));
  }

  // One chunk; after it, the end when the rows went below the window in
  // order. Whatever the rest of that chunk holds cannot change the window
  // unless it goes back up, so a fault in it ends the sheet, not the load.
  void parse_chunk() {
    try {
      done_ = !parser_.parse_some();
    } catch (const WorkbookError&) {
      if (!below_in_order_) throw;
      done_ = true;
    }
    if (below_in_order_ && !parser_.paused()) done_ = true;
  }

  void see_row(int row) {
    ascending_ = ascending_ && row >= row_;
    row_ = row;
    row_in_window_ = row <= max_row_;
    window_seen_ = window_seen_ || row_in_window_;
    below_in_order_ = ascending_ && window_seen_ && !row_in_window_;
  }

  // A cell right of the window in a row of it. While every row and cell so
  // far came in ascending order, as rows below the window are taken to,
  // nothing further in this row can reach the window: the rest of the row
  // is passed over as one, once a row was read whole to show the order.
  void right_of_window(int column) {
    cells_ascending_ = cells_ascending_ && column > column_;
    column_ = column;
    if (ascending_ && cells_ascending_ && row_read_whole_) parser_.pass_over_rest();
  }

  void start_row(const XmlAttributes& attributes) {
    int row = row_ + 1;
    if (const auto r = attributes.get("r")) {
      const std::optional<int> parsed = parse_row_number(*r);
      if (!parsed) throw bad_reference("行番号", *r);
      row = *parsed;
    } else if (row_ == kMaxRow) {
      throw bad_reference("行番号", std::to_string(kMaxRow + 1));
    }
    see_row(row);
    cell_row_ = row;
    column_ = 0;
    if (row_in_window_) parser_.mark_element();
  }

  void start_cell(const XmlAttributes& attributes) {
    in_cell_ = true;
    keep_ = false;
    // Cells outside the window are passed over, the others read without
    // expat, whenever their markup is plain.
    parser_.pass_over_like("r");
    if (!row_in_window_) return;  // nor its reference read
    CellPosition at;
    if (const auto r = attributes.get("r")) {
      const std::optional<CellPosition> parsed = parse_cell_reference(*r);
      // Right of the window, its letters are all that is read of it.
      if (const int column = parsed ? parsed->column : reference_column(*r); column > max_column_) {
        right_of_window(column);
        return;
      }
      if (!parsed) throw bad_reference("セル参照", *r);
      at = *parsed;
      cells_ascending_ = cells_ascending_ && at.row == row_ && at.column > column_;
    } else {
      if (column_ == kMaxColumn) throw bad_reference("セル参照", "XFE" + std::to_string(row_));
      at = {cell_row_ == 0 ? 1 : cell_row_, column_ + 1};
    }
    cell_row_ = at.row;
    column_ = at.column;
    keep_ = at.row <= max_row_ && at.column <= max_column_;
    if (!keep_) return;
    // Emptied field by field: they keep what they hold on the heap.
    cell_.position = at;
    cell_.type.clear();
    cell_.value.clear();
    cell_.inline_text.clear();
    cell_.has_value = cell_.has_inline = cell_.repeated = false;
    if (const auto t = attributes.get("t")) cell_.type.assign(*t);
  }

  void start_in_cell(std::string_view local) {
    ++cell_depth_;
    if (!keep_) return;
    if (local == "v" && cell_depth_ == 1) {
      cell_.repeated = cell_.repeated || cell_.has_value;
      cell_.has_value = true;
      cell_.value.clear();
      target_ = &cell_.value;
      target_limit_ = holds_number(cell_.type) ? limits_.max_number_chars : limits_.max_string_bytes;
    } else if (local == "is" && cell_depth_ == 1) {
      cell_.repeated = cell_.repeated || cell_.has_inline;
      cell_.has_inline = true;
      cell_.inline_text.clear();
      in_inline_ = true;
    } else if (in_inline_ && local == "rPh") {
      ++phonetic_depth_;
    } else if (in_inline_ && local == "t" && phonetic_depth_ == 0) {
      target_ = &cell_.inline_text;
      target_limit_ = limits_.max_string_bytes;
    }
  }

  void end_in_cell(std::string_view local) {
    if (cell_depth_ == 0) {  // </c>
      in_cell_ = false;
      if (keep_) ready_.push_back(std::move(cell_));
      // A batch at a time: the cells of a whole chunk would make a block
      // larger than any other the read needs.
      if (ready_.size() == kBatchCells) parser_.pause();
      return;
    }
    --cell_depth_;
    target_ = nullptr;
    if (local == "rPh" && phonetic_depth_ > 0) --phonetic_depth_;
    if (local == "is" && cell_depth_ == 0) in_inline_ = false;
  }

  const int max_row_;
  const int max_column_;
  const ReadLimits& limits_;
  TextBudget& budget_;
  XmlParser parser_;
  std::vector<RawCell> ready_;  // cells of the chunk parsed last
  std::size_t taken_ = 0;       // of them, handed out by next()
  bool done_ = false;

  int row_ = 0;     // of the current row
  int cell_row_ = 0;  // of the last cell, as its reference says
  int column_ = 0;    // of the last cell in the row
  bool row_in_window_ = true;
  bool ascending_ = true;        // every row so far at or below the one before
  bool window_seen_ = false;     // a row of the window among them
  bool below_in_order_ = false;  // the current row lies below the window, in an ascending sheet
  bool cells_ascending_ = true;  // each cell of the window's rows right of the one before, in its row
  bool row_read_whole_ = false;  // a row of the window, to its end tag
  bool in_data_ = false;
  bool in_cell_ = false;
  bool keep_ = false;  // the current cell lies in the window
  int cell_depth_ = 0;
  bool in_inline_ = false;
  int phonetic_depth_ = 0;
  RawCell cell_;
  // Whether unprefixed names are SpreadsheetML's, and when that was found.
  bool main_default_ = false;
  std::uint64_t main_checked_ = ~std::uint64_t{0};
  std::string* target_ = nullptr;  // where text goes
  std::size_t target_limit_ = 0;
};

SheetReader::SheetReader(PartStream& stream, int max_row, int max_column, const ReadLimits& limits,
                         TextBudget& budget)
    : handler_(std::make_unique<Handler>(stream, max_row, max_column, limits, budget)) {}

SheetReader::~SheetReader() = default;

RawCell* SheetReader::next() { return handler_->next(); }

}  // namespace hakohige

/*
 * Opens a BIFF8 workbook stream and serves one window of one sheet at a time. Construction scans
 * the workbook globals and keeps just the sheet list and the offset of the shared string table. A
 * window read then starts at the sheet's own offset, fills a grid from its cell records, and
 * visits the string table last, because only then are the indices in use known. Numbers and string
 * indices are checked when a caller asks for the value, so the strings must be set before that.
 */
#include "workbook/xls/xls_book.h"

#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "workbook/xls/biff_records.h"
#include "workbook/cell_reference.h"
#include "workbook/package/compound_file.h"
#include "workbook/name_match.h"
#include "workbook/text_budget.h"
#include "workbook/workbook_error.h"
#include "workbook/xls/xls_strings.h"

namespace hakohige {

namespace {

// BOF versions and substream types (MS-XLS 2.4.21).
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kWorksheet = 0x0010;

WorkbookError damaged(const std::string& what) {
  return WorkbookError(WorkbookError::Kind::DamagedPart).part("Workbook").detail(what);
}

struct XlsSheet {
  std::string name;
  std::uint32_t offset = 0;  // of its BOF in the stream
  int type = 0;              // 0 worksheet, 1 macro sheet, 2 chart, 6 module
};

// Built by brace lists throughout the record reader, so the order of the fields matters: kind,
// number, index, text. The kind decides which of the other three holds the value.
struct XlsCell {
  enum class Kind { Number, Shared, Text, Boolean, Error };
  Kind kind = Kind::Number;
  double number = 0;
  std::uint32_t index = 0;  // Shared: into the SST; Boolean, Error: the byte
  SharedText text;
};

// An RK number (MS-XLS 2.5.217): 30 bits of an integer or of the high
// half of a double, maybe divided by 100.
double rk_value(std::uint32_t rk) {
  // Bit 1 chooses the integer form, bit 0 the division by 100. For example 49383 is 12345 * 4 + 3,
  // so the shift gives 12345 and the result is 123.45. The shift is on a signed value to keep
  // negative integers negative. Without bit 1, 0x3FF00000 becomes the high half of a double, 1.0.
  double value = (rk & 0x02) != 0 ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                                  : double_of_bits(std::uint64_t{rk & 0xFFFFFFFC} << 32);
  if ((rk & 0x01) != 0) value /= 100;
  return value;
}

std::string error_code(std::uint32_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    case 0x2B: return "#GETTING_DATA";
  }
  // An unlisted code still has to show as an error, so it falls back to #N/A.
  return "#N/A";
}

// A dense grid of the window, row by row, in which an unset optional is an empty cell. Records
// write with positions from 0 and callers read with positions from 1; with 4 columns, put(1, 2)
// and value(2, 3) both reach slot 6.
class XlsCells final : public SheetCells {
 public:
  XlsCells(std::string sheet, int rows, int columns)
      : sheet_(std::move(sheet)), rows_(rows), columns_(columns),
        cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

  // Rows and columns from 0, as records count them.
  bool in_window(std::uint32_t row, std::uint32_t column) const {
    return row < static_cast<std::uint32_t>(rows_) && column < static_cast<std::uint32_t>(columns_);
  }
  void put(std::uint32_t row, std::uint32_t column, XlsCell cell) {
    // Cells outside the window are dropped here, so callers can pass any position a record holds.
    // A second record for the same cell replaces the first.
    if (in_window(row, column)) cells_[row * static_cast<std::size_t>(columns_) + column] = std::move(cell);
  }
  // A set, because many cells may share one string, and because the string reader takes the
  // largest index from its end to know where to stop.
  std::set<std::uint32_t> shared_indices() const {
    std::set<std::uint32_t> indices;
    for (const auto& cell : cells_) {
      if (cell && cell->kind == XlsCell::Kind::Shared) indices.insert(cell->index);
    }
    return indices;
  }
  void set_strings(std::unordered_map<std::uint32_t, SharedText> strings) { strings_ = std::move(strings); }

  const std::string& sheet() const override { return sheet_; }

  CellValue value(int row, int column) override {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return CellValue::empty();
    const std::optional<XlsCell>& cell = cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    if (!cell) return CellValue::empty();
    switch (cell->kind) {
      case XlsCell::Kind::Number:
        // Checked on demand, so a NaN or infinity in a cell that is never asked for does not fail
        // the load.
        if (!std::isfinite(cell->number)) throw bad_cell(row, column, "数値が正しくありません");
        return CellValue::of_number(cell->number);
      case XlsCell::Kind::Shared: {
        const auto found = strings_.find(cell->index);
        // The string reader leaves out indices beyond the end of the table, and such a cell is
        // reported here with its position.
        if (found == strings_.end()) {
          throw bad_cell(row, column, "共有文字列の " + std::to_string(cell->index) + " 番がありません");
        }
        return CellValue::of_text(found->second);
      }
      case XlsCell::Kind::Text: return CellValue::of_text(cell->text);
      case XlsCell::Kind::Boolean: return CellValue::of_boolean(cell->index != 0);
      case XlsCell::Kind::Error: return CellValue::of_error(error_code(cell->index));
    }
    return CellValue::empty();
  }

 private:
  WorkbookError bad_cell(int row, int column, std::string detail) const {
    return WorkbookError(WorkbookError::Kind::BadCell).sheet(sheet_).cell(cell_name(row, column)).detail(std::move(detail));
  }

  std::string sheet_;
  int rows_;
  int columns_;
  std::vector<std::optional<XlsCell>> cells_;
  std::unordered_map<std::uint32_t, SharedText> strings_;  // the cells' shared strings, each held once
};

// Reads the cell records of one sheet substream into the window.
class SheetRecords {
 public:
  SheetRecords(XlsCells& cells, TextBudget& budget) : cells_(cells), budget_(budget) {}

  void read(BiffRecords& records) {
    int depth = 1;  // charts in a sheet bring their own BOF and EOF
    while (const BiffRecord* record = records.next()) {
      // Records of a nested substream are passed over while depth is above 1; otherwise a chart's
      // own number records would overwrite cells of the sheet.
      if (record->type == biff::kBof) ++depth;
      if (record->type == biff::kEof && --depth == 0) return;
      if (depth == 1) cell_record(*record, records);
    }
    throw damaged("シートの終わり（EOF）がありません");
  }

 private:
  void cell_record(const BiffRecord& record, BiffRecords& records) {
    const BiffData d(record.data);
    // Every cell record begins with its row and column (from 0).
    const auto need = [&](std::size_t n) {
      // The first four bytes must be there before bad_cell may be used, since it reads the row and
      // column from them to name the cell.
      if (!d.has(0, 4)) throw damaged("セルのレコードが短すぎます");
      if (!d.has(0, n)) throw bad_cell(d, "レコードが短すぎます");
    };
    switch (record.type) {
      case biff::kNumber:
        // Row, column and format index take two bytes each, so the value starts at 6 and its 8
        // bytes end at 14.
        need(14);
        put(d.u16(0), d.u16(2), {XlsCell::Kind::Number, d.f64(6), 0, {}});
        break;
      case biff::kRk:
        need(10);
        put(d.u16(0), d.u16(2), {XlsCell::Kind::Number, rk_value(d.u32(6)), 0, {}});
        break;
      case biff::kMulRk: {
        need(6);
        // The record is row, first column, a 6-byte entry for each cell (format index, then RK),
        // and the last column. Three cells make 4 + 18 + 2 = 24 bytes, so (24 - 6) / 6 = 3, with
        // the RK numbers at 6, 12 and 18.
        const std::size_t count = (d.size() - 6) / 6;
        for (std::size_t i = 0; i < count; ++i) {
          put(d.u16(0), static_cast<std::uint32_t>(d.u16(2) + i),
              {XlsCell::Kind::Number, rk_value(d.u32(4 + 6 * i + 2)), 0, {}});
        }
        break;
      }
      case biff::kLabelSst:
        need(10);
        put(d.u16(0), d.u16(2), {XlsCell::Kind::Shared, 0, d.u32(6), {}});
        break;
      case biff::kLabel:
      case biff::kRString: {
        need(6);
        // Tested before decoding, so text outside the window costs no conversion.
        if (!cells_.in_window(d.u16(0), d.u16(2))) break;
        std::optional<std::string> text = unicode_string(d, 6);
        if (!text) throw bad_cell(d, "文字列が正しくありません");
        put_text(d.u16(0), d.u16(2), std::move(*text));
        break;
      }
      case biff::kBoolErr:
        need(8);
        // Byte 7 says whether byte 6 is an error code or a truth value.
        put(d.u16(0), d.u16(2), {d.u8(7) != 0 ? XlsCell::Kind::Error : XlsCell::Kind::Boolean, 0, d.u8(6), {}});
        break;
      case biff::kFormula: formula(d); break;
      case biff::kString:
        // A string with no formula waiting for it has no cell to go to and is ignored.
        if (!pending_) break;
        // Reading the string may take CONTINUE records from records, which overwrites the object
        // record refers to. Nothing after this call may use record or views of its data.
        put_text(pending_->first, pending_->second, string_record(record, records));
        pending_.reset();
        break;
      default: break;
    }
  }

  // A formula's cached result (MS-XLS 2.5.133 FormulaValue): a double,
  // unless its last two bytes are 0xFFFF; then the first byte says string
  // (in the STRING record that follows), truth value, error or empty text.
  void formula(const BiffData& d) {
    if (!d.has(0, 4)) throw damaged("セルのレコードが短すぎます");
    if (!d.has(0, 14)) throw bad_cell(d, "数式のレコードが短すぎます");
    const std::uint32_t row = d.u16(0), column = d.u16(2);
    // A formula still waiting for its string is given up when the next formula comes, so a later
    // string cannot land in the wrong cell.
    pending_.reset();
    // Bytes 12 and 13 are the top of the double. With 0xFFFF there it would be a NaN, so no finite
    // result is mistaken for the other kinds.
    if (d.u16(12) != 0xFFFF) {
      put(row, column, {XlsCell::Kind::Number, d.f64(6), 0, {}});
      return;
    }
    switch (d.u8(6)) {
      // The cell stays empty until the string record arrives, and the position is kept even
      // outside the window, where put_text drops the text.
      case 0: pending_.emplace(row, column); break;
      case 1: put(row, column, {XlsCell::Kind::Boolean, 0, d.u8(8), {}}); break;
      case 2: put(row, column, {XlsCell::Kind::Error, 0, d.u8(8), {}}); break;
      default: put(row, column, {XlsCell::Kind::Text, 0, 0, {}}); break;
    }
  }

  void put(std::uint32_t row, std::uint32_t column, XlsCell cell) { cells_.put(row, column, std::move(cell)); }

  void put_text(std::uint32_t row, std::uint32_t column, std::string text) {
    // Comes before the budget, so only text that is kept is charged.
    if (!cells_.in_window(row, column)) return;
    if (!budget_.take(text.size())) throw budget_.exceeded().part("Workbook").cell(cell_name(row + 1, column + 1));
    put(row, column, {XlsCell::Kind::Text, 0, 0, std::move(text)});
  }

  // Leaves the sheet unnamed, as the reader does not know it; read_window adds the name while the
  // error passes through.
  static WorkbookError bad_cell(const BiffData& d, std::string detail) {
    return WorkbookError(WorkbookError::Kind::BadCell).cell(cell_name(d.u16(0) + 1, d.u16(2) + 1)).detail(std::move(detail));
  }

  XlsCells& cells_;
  TextBudget& budget_;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> pending_;  // a formula whose string follows
};

class XlsBook final : public Book {
 public:
  // limits_ is declared before file_ and so is initialized first, which file_ relies on.
  XlsBook(ByteSource& source, const ReadLimits& limits) : limits_(limits), file_(source, limits_) {
    // Encrypted packages of the newer XML formats are also compound files, so this is told apart
    // before looking for a workbook stream.
    if (file_.contains(u"EncryptedPackage")) throw WorkbookError(WorkbookError::Kind::Encrypted);
    std::optional<CompoundStream> stream = file_.open(u"Workbook");
    if (!stream) {
      if (file_.contains(u"Book")) throw WorkbookError(WorkbookError::Kind::LegacyWorkbook);
      throw WorkbookError(WorkbookError::Kind::UnknownFormat);
    }
    stream_.emplace(std::move(*stream));
    read_globals();
  }

  std::vector<std::string> sheet_names() const override {
    std::vector<std::string> names;
    for (const XlsSheet& sheet : sheets_) names.push_back(sheet.name);
    return names;
  }

  std::unique_ptr<SheetCells> read_window(std::string_view name, int rows, int columns) override {
    const std::optional<std::size_t> index =
        find_name(sheets_.size(), [&](std::size_t i) -> std::string_view { return sheets_[i].name; }, name);
    if (!index) throw WorkbookError(WorkbookError::Kind::SheetMissing).sheet(std::string(name)).sheets(sheet_names());
    const XlsSheet& sheet = sheets_[*index];
    try {
      // The type in the sheet list rules out charts, macro sheets and modules before any of their
      // records are read; the substream's own type is checked again below.
      if (sheet.type != 0) throw WorkbookError(WorkbookError::Kind::NotWorksheet);
      auto cells = std::make_unique<XlsCells>(sheet.name, rows, columns);
      BiffRecords records(*stream_, sheet.offset);
      const BiffRecord* bof = records.next();
      if (bof == nullptr || bof->type != biff::kBof || !BiffData(bof->data).has(0, 4)) {
        throw damaged("シートの始まり（BOF）がありません");
      }
      if (BiffData(bof->data).u16(2) != kWorksheet) throw WorkbookError(WorkbookError::Kind::NotWorksheet);
      // All the text this load keeps, the cells' own and the shared
      // strings they use, counts against one budget.
      TextBudget budget(limits_.max_text_bytes);
      SheetRecords(*cells, budget).read(records);
      const std::set<std::uint32_t> wanted = cells->shared_indices();
      if (!wanted.empty()) {
        if (!sst_offset_) throw damaged("共有文字列表（SST）がありません");
        BiffRecords sst(*stream_, *sst_offset_);
        // The offset came from a record already read in the globals, so next() gives that record
        // again and leaves sst at the CONTINUE records that follow it.
        cells->set_strings(shared_strings(*sst.next(), sst, wanted, limits_, budget));
      }
      return cells;
    } catch (WorkbookError& e) {
      // Changes the exception in place, and the bare throw passes on that same object with its
      // kind and details intact.
      e.sheet(sheet.name);
      throw;
    }
  }

 private:
  // The workbook globals: BOF, then records up to EOF, among them the
  // sheets (BOUNDSHEET8), the shared strings (SST) and a password (FILEPASS).
  void read_globals() {
    BiffRecords records(*stream_, 0);
    const BiffRecord* bof = records.next();
    // The BOF types of the older versions share the low byte 0x09 and differ in the high byte.
    // Anything else is damage, while an older BOF is reported as a legacy workbook.
    if (bof == nullptr || (bof->type & 0xFF) != 0x09) throw damaged("ブックの始まり（BOF）がありません");
    if (bof->type != biff::kBof || !BiffData(bof->data).has(0, 2) || BiffData(bof->data).u16(0) != kBiff8) {
      throw WorkbookError(WorkbookError::Kind::LegacyWorkbook);
    }
    while (const BiffRecord* record = records.next()) {
      const BiffData d(record->data);
      switch (record->type) {
        case biff::kEof: return;
        // Stops at once, because the record data after this point is encrypted and would be
        // misread.
        case biff::kFilePass: throw WorkbookError(WorkbookError::Kind::Encrypted);
        // Only the place is noted; the table may be large and is read for each window, up to the
        // last string it needs.
        case biff::kSst: sst_offset_ = record->offset; break;
        case biff::kBoundSheet: {
          std::optional<std::string> name = short_string(d, 6);
          if (!d.has(0, 6) || !name) throw damaged("シートの一覧が正しくありません");
          if (sheets_.size() >= limits_.max_sheets) {
            throw WorkbookError(WorkbookError::Kind::LimitExceeded)
                .part("Workbook")
                .detail("シートの数が上限 " + std::to_string(limits_.max_sheets) + " を超えます");
          }
          // The offset is at 0, the sheet type at 5 and the name from 6 on. Byte 4, the hidden
          // state, is not looked at, so hidden sheets are listed like the others.
          sheets_.push_back({std::move(*name), d.u32(0), d.u8(5)});
          break;
        }
        default: break;
      }
    }
    throw damaged("ブックの終わり（EOF）がありません");
  }

  ReadLimits limits_;
  CompoundFile file_;
  std::optional<CompoundStream> stream_;
  std::vector<XlsSheet> sheets_;
  std::optional<std::uint64_t> sst_offset_;
};

}  // namespace

std::unique_ptr<Book> open_xls_book(ByteSource& source, const ReadLimits& limits) {
  return std::make_unique<XlsBook>(source, limits);
}

}  // namespace hakohige

#include "workbook/sheet_reader.h"

#include <vector>

#include "workbook/workbook_error.h"
#include "workbook/xml_names.h"
#include "workbook/xml_parser.h"

namespace hakohige {

namespace {

WorkbookError bad_reference(std::string_view what, std::string_view text) {
  return WorkbookError(WorkbookError::Kind::DamagedPart)
      .detail(std::string(what) + quoted_excerpt(text) + "が正しくないか、XFD1048576 を超えています");
}

}  // namespace

// <worksheet><sheetData><row r="2"><c r="B2" t="s"><f>…</f><v>3</v></c>
// <c r="C2" t="inlineStr"><is><t>…</t></is></c></row></sheetData>…
// (ECMA-376 Part 1, 18.3.1). Everything outside sheetData is skipped.
class SheetReader::Handler final : public XmlHandler {
 public:
  Handler(PartStream& stream, int max_row, int max_column, const ReadLimits& limits)
      : max_row_(max_row), max_column_(max_column), limits_(limits), parser_(*this, stream, limits) {}

  RawCell* next() {
    if (taken_ == ready_.size()) {
      ready_.clear();  // keeps its capacity for the next chunk
      taken_ = 0;
      while (ready_.empty() && parser_.parse_some()) {
      }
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
    }
  }

  void text(std::string_view chars) override {
    if (target_ == nullptr) return;
    if (target_->size() + chars.size() > limits_.max_string_bytes) {
      throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("セルの文字列が長すぎます");
    }
    *target_ += chars;
  }

 private:
  void start_row(const XmlAttributes& attributes) {
    if (const auto r = attributes.get("r")) {
      const std::optional<int> row = parse_row_number(*r);
      if (!row) throw bad_reference("行番号", *r);
      row_ = *row;
    } else {
      if (row_ == kMaxRow) throw bad_reference("行番号", std::to_string(kMaxRow + 1));
      ++row_;
    }
    column_ = 0;
    if (row_ > max_row_) parser_.stop();
  }

  void start_cell(const XmlAttributes& attributes) {
    CellPosition at;
    if (const auto r = attributes.get("r")) {
      const std::optional<CellPosition> parsed = parse_cell_reference(*r);
      if (!parsed) throw bad_reference("セル参照", *r);
      at = *parsed;
    } else {
      if (column_ == kMaxColumn) throw bad_reference("セル参照", "XFE" + std::to_string(row_));
      at = {row_ == 0 ? 1 : row_, column_ + 1};
    }
    row_ = at.row;
    column_ = at.column;
    if (row_ > max_row_) {
      parser_.stop();
      return;
    }
    in_cell_ = true;
    keep_ = column_ <= max_column_;
    if (!keep_) return;
    cell_ = RawCell{};
    cell_.position = at;
    cell_.type = attributes.get("t").value_or("");
  }

  void start_in_cell(std::string_view local) {
    ++cell_depth_;
    if (!keep_) return;
    if (local == "v" && cell_depth_ == 1) {
      cell_.has_value = true;
      target_ = &cell_.value;
    } else if (local == "is" && cell_depth_ == 1) {
      cell_.has_inline = true;
      in_inline_ = true;
    } else if (in_inline_ && local == "rPh") {
      ++phonetic_depth_;
    } else if (in_inline_ && local == "t" && phonetic_depth_ == 0) {
      target_ = &cell_.inline_text;
    }
  }

  void end_in_cell(std::string_view local) {
    if (cell_depth_ == 0) {  // </c>
      in_cell_ = false;
      if (keep_) ready_.push_back(std::move(cell_));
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
  XmlParser parser_;
  std::vector<RawCell> ready_;  // cells of the chunk parsed last
  std::size_t taken_ = 0;       // of them, handed out by next()

  int row_ = 0;     // of the current row
  int column_ = 0;  // of the last cell in it
  bool in_data_ = false;
  bool in_cell_ = false;
  bool keep_ = false;  // the current cell lies in the window
  int cell_depth_ = 0;
  bool in_inline_ = false;
  int phonetic_depth_ = 0;
  RawCell cell_;
  std::string* target_ = nullptr;  // where text goes
};

SheetReader::SheetReader(PartStream& stream, int max_row, int max_column, const ReadLimits& limits)
    : handler_(std::make_unique<Handler>(stream, max_row, max_column, limits)) {}

SheetReader::~SheetReader() = default;

RawCell* SheetReader::next() { return handler_->next(); }

}  // namespace hakohige

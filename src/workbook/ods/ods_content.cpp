#include "workbook/ods/ods_content.h"

#include <algorithm>
#include <charconv>

#include "workbook/cell_reference.h"
#include "workbook/text_budget.h"
#include "workbook/workbook_error.h"
#include "workbook/package/xml_parser.h"

namespace hakohige {

namespace {

constexpr std::string_view kContentPart = "content.xml";
constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kCalcExtNs = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

bool is_table(std::string_view uri) { return uri == kTableNs; }
bool is_text(std::string_view uri) { return uri == kTextNs; }
bool is_office(std::string_view uri) { return uri == kOfficeNs; }
bool is_calcext(std::string_view uri) { return uri == kCalcExtNs; }

// Beyond any window; rows and columns stop counting there, so that the
// arithmetic of repeats never overflows.
constexpr std::int64_t kFar = std::int64_t{1} << 40;

// A repeat count: 1 when absent or unreadable.
std::int64_t repeat_of(std::optional<std::string_view> text) {
  if (!text) return 1;
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
  if (ec == std::errc::result_out_of_range) return kFar;
  if (ec != std::errc() || n < 1) return 1;
  return std::min(n, kFar);
}

std::int64_t repeat_of(const XmlAttributes& attributes, std::string_view local) {
  return repeat_of(attributes.get(is_table, local));
}

// The attributes that may hold a cell's value, and which one its type asks for.
constexpr std::string_view kValueAttributes[] = {"value", "date-value", "time-value", "boolean-value", "string-value"};
constexpr std::size_t kValueKinds = std::size(kValueAttributes);
std::size_t value_attribute(std::string_view type) {
  if (type == "date") return 1;
  if (type == "time") return 2;
  if (type == "boolean") return 3;
  if (type == "string") return 4;
  return 0;
}

// Where a cell's attributes are, from one look at each: a cell is the most
// common element, and has a few of them.
struct CellAttributes {
  static constexpr std::size_t kNone = std::size_t(-1);
  std::size_t repeat = kNone;     // table:number-columns-repeated
  std::size_t type = kNone;       // office:value-type
  std::size_t calc_type = kNone;  // calcext:value-type
  std::size_t values[kValueKinds] = {kNone, kNone, kNone, kNone, kNone};  // office:, as kValueAttributes

  explicit CellAttributes(const XmlAttributes& attributes) {
    const std::size_t n = attributes.size();
    for (std::size_t i = 0; i < n; ++i) {
      const XmlName name = attributes.name(i);
      if (name.uri.empty()) continue;
      const auto first = [&](std::size_t& at) {
        if (at == kNone) at = i;
      };
      if (name.local == "number-columns-repeated") {
        if (is_table(name.uri)) first(repeat);
      } else if (name.local == "value-type") {
        if (is_office(name.uri)) first(type);
        else if (is_calcext(name.uri)) first(calc_type);
      } else if (name.local.ends_with("value") && is_office(name.uri)) {
        for (std::size_t k = 0; k < kValueKinds; ++k) {
          if (name.local == kValueAttributes[k]) first(values[k]);
        }
      }
    }
  }
};

// The value of the attribute at `i`, read (and so bounded) only when asked.
std::optional<std::string_view> value_at(const XmlAttributes& attributes, std::size_t i) {
  if (i == CellAttributes::kNone) return std::nullopt;
  return attributes.value(i);
}

// office:document-content / office:body / office:spreadsheet / table:table
// / (table:table-row, also inside row groups and header rows) /
// (table:table-cell | table:covered-table-cell) / text:p ... (ODF 1.3
// Part 3, 9.1). Rows and cells repeat by number-rows-repeated and
// number-columns-repeated, counted, never spelled out.
class ContentHandler final : public XmlHandler {
 public:
  ContentHandler(PartStream& stream, const ReadLimits& limits) : limits_(limits), parser_(*this, stream, limits) {}

  // Names only: the whole part, or as far as it can be read. A load of a
  // table before the fault reads it, so the list holds it too.
  SheetList names() {
    try {
      parser_.parse_all();
    } catch (WorkbookError& e) {
      if (names_.empty()) throw;
      return {std::move(names_), std::move(e)};
    }
    return {std::move(names_), std::nullopt};
  }

  OdsLookup window(std::string_view name, std::optional<std::size_t> index, int rows, int columns) {
    target_name_ = name;
    target_index_ = index;
    rows_ = rows;
    columns_ = columns;
    parser_.parse_all();
    return {std::move(window_), std::move(names_)};
  }

  void start(XmlName name, const XmlAttributes& attributes) override {
    if (in_cell_) {
      start_in_cell(name, attributes);
      return;
    }
    if (!is_table(name.uri)) return;
    if (name.local == "null-date") {
      null_date_ = iso_date_day(attributes.get(is_table, "date-value").value_or("")).value_or(kDefaultNullDate);
    } else if (name.local == "table") {
      start_table(attributes);
    } else if (!reading_ && name.local == "table-row") {
      // Rows of the other tables: only the names of the tables count.
      parser_.pass_over_like("", {"table", "null-date"});
    } else if (reading_ && name.local == "table-row") {
      // Those of the table wanted are read without expat where plain.
      parser_.pass_over_like("", {"table", "null-date"});
      row_repeat_ = repeat_of(attributes, "number-rows-repeated");
      column_ = 1;
    } else if (reading_ && (name.local == "table-cell" || name.local == "covered-table-cell")) {
      start_cell(attributes);
    }
  }

  void end(XmlName name) override {
    if (in_cell_) {
      if (cell_depth_ == 0) {
        end_cell();
      } else {
        end_in_cell(name);
      }
      return;
    }
    if (!reading_ || !is_table(name.uri)) return;
    if (name.local == "table-row") {
      row_ = std::min(row_ + row_repeat_, kFar);
      if (row_ > rows_) finish();
    } else if (name.local == "table") {
      finish();
    }
  }

  void text(std::string_view chars) override {
    if (collecting_ && skip_depth_ == 0) add_text(chars);
  }

  // A row outside the table wanted: start() and end() ignore it and all
  // it holds but tables and null dates, which the parser does not pass.
  bool pass_over(std::optional<std::string_view>) override { return !reading_ && !in_cell_; }

 private:
  void start_table(const XmlAttributes& attributes) {
    const std::string name(attributes.get(is_table, "name").value_or(""));
    if (names_.size() >= limits_.max_sheets) {
      throw WorkbookError(WorkbookError::Kind::LimitExceeded)
          .part(std::string(kContentPart))
          .detail("シートの数が上限 " + std::to_string(limits_.max_sheets) + " を超えます");
    }
    const std::size_t index = names_.size();
    names_.push_back(name);
    if (rows_ == 0) return;  // names only
    if (target_index_ ? index != *target_index_ : name != target_name_) return;
    reading_ = true;
    window_.emplace(name, rows_, columns_);
    window_->null_date = null_date_;
  }

  void start_cell(const XmlAttributes& attributes) {
    in_cell_ = true;
    cell_depth_ = 0;
    paragraphs_ = 0;
    const CellAttributes at(attributes);
    column_repeat_ = repeat_of(value_at(attributes, at.repeat));
    keep_ = column_ <= columns_;
    if (!keep_) return;
    cell_.row = static_cast<int>(row_);
    cell_.column = static_cast<int>(column_);
    cell_.value_type = value_at(attributes, at.type).value_or("");
    cell_.error = value_at(attributes, at.calc_type).value_or("") == "error";
    cell_.value.clear();
    cell_.text.clear();
    cell_.has_value = false;
    if (const auto value = value_at(attributes, at.values[value_attribute(cell_.value_type)])) {
      cell_.has_value = true;
      cell_.value = *value;
      if (!budget_.take(value->size())) throw budget_.exceeded().part(std::string(kContentPart));
    }
  }

  void end_cell() {
    in_cell_ = false;
    // A cell without a type whose paragraphs hold text (as some writers
    // save one) shows that text.
    if (keep_ && cell_.value_type.empty() && !cell_.error && !cell_.text.empty()) {
      cell_.value_type = "string";
      cell_.has_value = false;
    }
    if (keep_ && (!cell_.value_type.empty() || cell_.error)) {
      std::string_view value = cell_.value;
      std::string_view shown;
      std::optional<SharedText> text;
      if (cell_.error) {
        text = SharedText(cell_.text);
        value = {};
      } else if (cell_.value_type == "string") {
        text = SharedText(cell_.has_value ? cell_.value : cell_.text);
        value = {};
      } else if (cell_.value_type == "float") {
        shown = cell_.text;  // as it shows: 9.0
      }
      window_->put(cell_.value_type, value, shown, std::move(text), cell_.error, row_, row_repeat_, column_,
                   column_repeat_);
    }
    column_ = std::min(column_ + column_repeat_, kFar);
  }

  // Paragraphs directly in the cell give its text; inside them only text
  // elements count: annotations, shapes and ruby readings do not.
  void start_in_cell(XmlName name, const XmlAttributes& attributes) {
    ++cell_depth_;
    if (!keep_) return;
    if (skip_depth_ > 0) {
      ++skip_depth_;
      return;
    }
    if (cell_depth_ == 1) {
      if (is_text(name.uri) && (name.local == "p" || name.local == "h")) {
        if (paragraphs_++ > 0) add_text("\n");
        collecting_ = true;
      } else {
        skip_depth_ = 1;
      }
      return;
    }
    if (!is_text(name.uri) || name.local == "note" || name.local == "ruby-text") {
      skip_depth_ = 1;
    } else if (name.local == "s") {
      const std::int64_t count = repeat_of_text(attributes);
      add_text(std::string(static_cast<std::size_t>(count), ' '));
    } else if (name.local == "tab") {
      add_text("\t");
    } else if (name.local == "line-break") {
      add_text("\n");
    }
  }

  void end_in_cell(XmlName) {
    --cell_depth_;
    if (skip_depth_ > 0) --skip_depth_;
    if (cell_depth_ == 0) collecting_ = false;
  }

  // text:c of a text:s, bounded by what one cell may hold.
  std::int64_t repeat_of_text(const XmlAttributes& attributes) const {
    const std::optional<std::string_view> text = attributes.get(is_text, "c");
    std::int64_t n = 1;
    if (text) std::from_chars(text->data(), text->data() + text->size(), n);
    return std::clamp<std::int64_t>(n, 1, static_cast<std::int64_t>(limits_.max_string_bytes) + 1);
  }

  void add_text(std::string_view chars) {
    if (!keep_) return;
    if (cell_.text.size() + chars.size() > limits_.max_string_bytes) {
      throw WorkbookError(WorkbookError::Kind::LimitExceeded)
          .part(std::string(kContentPart))
          .detail("セル " + cell_name(cell_.row, cell_.column) + " の文字列が長すぎます");
    }
    if (!budget_.take(chars.size())) throw budget_.exceeded().part(std::string(kContentPart));
    cell_.text += chars;
  }

  void finish() {
    reading_ = false;
    parser_.stop();
  }

  const ReadLimits& limits_;
  XmlParser parser_;
  std::vector<std::string> names_;
  std::int64_t null_date_ = kDefaultNullDate;

  std::string_view target_name_;
  std::optional<std::size_t> target_index_;
  int rows_ = 0;  // 0: names only
  int columns_ = 0;
  std::optional<OdsWindow> window_;
  bool reading_ = false;  // inside the table wanted

  std::int64_t row_ = 1;  // where the current row element starts
  std::int64_t row_repeat_ = 1;
  std::int64_t column_ = 1;  // where the current cell element starts
  std::int64_t column_repeat_ = 1;
  bool in_cell_ = false;
  bool keep_ = false;  // the cell starts in the window
  int cell_depth_ = 0;
  int skip_depth_ = 0;
  int paragraphs_ = 0;
  bool collecting_ = false;
  TextBudget budget_{limits_.max_text_bytes};  // texts of the cells kept so far

  // The cell being read, as written; its strings keep their room from one
  // cell to the next.
  struct Reading {
    std::string value_type;
    std::string value;
    bool has_value = false;  // that attribute was there
    bool error = false;
    std::string text;  // the text:p paragraphs, joined by line feeds
    int row = 0;       // where the cell starts, for messages
    int column = 0;
  } cell_;
};

PartStream open_content(Archive& archive) {
  std::optional<PartStream> stream = archive.open(kContentPart);
  if (!stream) throw WorkbookError(WorkbookError::Kind::MissingPart).part(std::string(kContentPart));
  return std::move(*stream);
}

}  // namespace

OdsWindow::OdsWindow(std::string sheet, int rows, int columns)
    : sheet_(std::move(sheet)), rows_(rows), columns_(columns),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

std::optional<OdsCell> OdsWindow::at(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return std::nullopt;
  const Stored& s = cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  if ((s.flags & kPresent) == 0) return std::nullopt;
  const std::string_view texts(texts_);
  const bool text = (s.flags & kText) != 0;
  return OdsCell{texts.substr(s.at, s.type_size), texts.substr(s.at + s.type_size, s.value_size),
                 text ? std::string_view() : texts.substr(s.at + s.type_size + s.value_size, s.shown),
                 text ? &shared_[s.shown] : nullptr, (s.flags & kError) != 0};
}

void OdsWindow::put(std::string_view value_type, std::string_view value, std::string_view shown,
                    std::optional<SharedText> text, bool error, std::int64_t row, std::int64_t rows,
                    std::int64_t column, std::int64_t columns) {
  const std::int64_t last_row = std::min<std::int64_t>(row + rows - 1, rows_);
  const std::int64_t last_column = std::min<std::int64_t>(column + columns - 1, columns_);
  if (row > last_row || column > last_column) return;
  Stored s;
  s.at = static_cast<std::uint32_t>(texts_.size());
  s.type_size = static_cast<std::uint32_t>(value_type.size());
  s.value_size = static_cast<std::uint32_t>(value.size());
  s.flags = static_cast<std::uint8_t>(kPresent | (error ? kError : 0));
  ((texts_ += value_type) += value);
  if (text) {
    s.shown = static_cast<std::uint32_t>(shared_.size());
    s.flags |= kText;
    shared_.push_back(std::move(*text));
  } else {
    s.shown = static_cast<std::uint32_t>(shown.size());
    texts_ += shown;
  }
  for (std::int64_t r = row; r <= last_row; ++r) {
    Stored* const line = &cells_[static_cast<std::size_t>((r - 1) * columns_)];
    std::fill(line + column - 1, line + last_column, s);
  }
}

SheetList read_table_names(Archive& archive, const ReadLimits& limits) {
  PartStream stream = open_content(archive);
  return ContentHandler(stream, limits).names();
}

OdsLookup read_table_window(Archive& archive, std::string_view name, std::optional<std::size_t> index, int rows,
                            int columns, const ReadLimits& limits) {
  PartStream stream = open_content(archive);
  return ContentHandler(stream, limits).window(name, index, rows, columns);
}

}  // namespace hakohige

#include "workbook/ods/ods_book.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/double_text.h"
#include "workbook/package/archive.h"
#include "workbook/cell_reference.h"
#include "workbook/iso_date.h"
#include "workbook/name_match.h"
#include "workbook/ods/ods_content.h"
#include "workbook/workbook_error.h"
#include "workbook/package/xml_parser.h"

namespace hakohige {

namespace {

constexpr std::string_view kManifestNs = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

// A password-protected document keeps its parts encrypted and says so in
// its manifest (ODF 1.3 Part 2, 4.8).
class ManifestHandler final : public XmlHandler {
 public:
  bool encrypted = false;
  void start(XmlName name, const XmlAttributes&) override {
    if (name.uri == kManifestNs && name.local == "encryption-data") encrypted = true;
  }
  void end(XmlName) override {}
};

bool is_encrypted(Archive& archive, const ReadLimits& limits) {
  std::optional<PartStream> stream = archive.open("META-INF/manifest.xml");
  if (!stream) return false;
  ManifestHandler handler;
  XmlParser(handler, *stream, limits).parse_all();
  return handler.encrypted;
}

std::optional<double> decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return read_double(text);
}

// Whether digits with a point at most are written as number_text() writes
// what they read as, told from the text alone: no leading zero, no trailing
// zero after the point, at most 15 significant digits, in the range written
// without an exponent. A decimal of 15 digits reads back from its double
// digit for digit, so number_text() writes the same; writing the number
// to see costs more than the rest of the cell's read.
bool written_as_number_text(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return false;
  if (!fraction.empty() && fraction.back() == '0') return false;
  if (whole == "0") {
    if (fraction.empty()) return false;  // zero, and minus zero
    const std::size_t zeros = fraction.find_first_not_of('0');
    return zeros <= 4 && fraction.size() - zeros <= 15;
  }
  return whole[0] != '0' && whole.size() + fraction.size() <= 15;
}

// Whether a float cell shows its value in a decimal of its own ("9.0" for
// 9, "7.50"): digits with a point, a minus at most, that read as the value
// and are not how number_text() writes it.
bool shown_otherwise(std::string_view shown, double value) {
  if (shown.empty() || shown.size() > 40) return false;
  bool point = false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    if (c == '-' && i == 0) continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
  }
  if (written_as_number_text(shown)) return false;
  return read_double(shown) == value && number_text(value) != shown;
}

// An xsd:duration as a time cell holds it ("PT12H30M00S", "-P1DT2H"), in
// days, as a spreadsheet shows a time's serial number.
std::optional<double> duration_days(std::string_view text) {
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  if (!text.starts_with('P')) return std::nullopt;
  text.remove_prefix(1);
  double days = 0;
  bool in_time = false, any = false;
  while (!text.empty()) {
    if (text.front() == 'T') {
      in_time = true;
      text.remove_prefix(1);
      continue;
    }
    std::size_t n = 0;
    while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == '.')) ++n;
    if (n == 0 || n == text.size()) return std::nullopt;
    const std::optional<double> amount = decimal(text.substr(0, n));
    if (!amount) return std::nullopt;
    const char unit = text[n];
    if (unit == 'D' && !in_time) days += *amount;
    else if (unit == 'H' && in_time) days += *amount / 24;
    else if (unit == 'M' && in_time) days += *amount / (24 * 60);
    else if (unit == 'S' && in_time) days += *amount / (24 * 60 * 60);
    else return std::nullopt;
    any = true;
    text.remove_prefix(n + 1);
  }
  if (!any) return std::nullopt;
  return negative ? -days : days;
}

class OdsCells final : public SheetCells {
 public:
  explicit OdsCells(OdsWindow window) : window_(std::move(window)) {}
  const std::string& sheet() const override { return window_.sheet(); }

  // How office:value-type types a cell (ODF 1.3 Part 3, 19.385):
  //
  //   float, percentage, currency   office:value, a decimal number
  //   date                          office:date-value, ISO 8601; its serial number
  //   time                          office:time-value, a duration; in days
  //   boolean                       office:boolean-value, true or false
  //   string                        office:string-value, or else the paragraphs
  //   (none)                        the paragraphs, as string; empty without them
  //   void                          empty
  //
  // A formula's cached result is its value; calcext:value-type="error"
  // marks an error, its paragraph the code ("#DIV/0!").
  CellValue value(int row, int column) override {
    const std::optional<OdsCell> cell = window_.at(row, column);
    if (!cell) return CellValue::empty();
    if (cell->error) return CellValue::of_error(*cell->text);
    const std::string_view type = cell->value_type;
    if (type == "string") return CellValue::of_text(*cell->text);
    if (type == "void") return CellValue::empty();
    std::optional<double> number;
    if (type == "float" || type == "percentage" || type == "currency") number = decimal(cell->value);
    else if (type == "date") number = iso_date_serial_since(cell->value, window_.null_date);
    else if (type == "time") number = duration_days(cell->value);
    else if (type == "boolean") {
      if (cell->value == "true") return CellValue::of_boolean(true);
      if (cell->value == "false") return CellValue::of_boolean(false);
    } else {
      throw bad_cell(row, column, "セルの型" + quoted_excerpt(type) + "が不明です");
    }
    if (!number) throw bad_cell(row, column, "値" + quoted_excerpt(cell->value) + "が正しくありません");
    if (type == "float" && shown_otherwise(cell->shown, *number)) {
      return CellValue::of_written_number(*number, std::string(cell->shown));
    }
    return CellValue::of_number(*number);
  }

 private:
  WorkbookError bad_cell(int row, int column, std::string detail) const {
    return WorkbookError(WorkbookError::Kind::BadCell).sheet(sheet()).cell(cell_name(row, column)).detail(std::move(detail));
  }

  OdsWindow window_;
};

class OdsBook final : public Book {
 public:
  OdsBook(ByteSource& source, const ReadLimits& limits) : limits_(limits), archive_(source, limits_) {
    if (is_encrypted(archive_, limits_)) throw WorkbookError(WorkbookError::Kind::Encrypted);
  }

  std::vector<std::string> sheet_names() const override { return sheet_list().names; }
  SheetList sheet_list() const override { return read_table_names(archive_, limits_); }

  std::unique_ptr<SheetCells> read_window(std::string_view name, int rows, int columns) override {
    try {
      return read_cells(name, rows, columns);
    } catch (WorkbookError& e) {
      if (e.sheet().empty()) e.sheet(std::string(name));
      throw;
    }
  }

 private:
  std::unique_ptr<SheetCells> read_cells(std::string_view name, int rows, int columns) {
    OdsLookup lookup = read_table_window(archive_, name, std::nullopt, rows, columns, limits_);
    if (!lookup.window) {
      const std::vector<std::string>& names = lookup.names;
      const std::optional<std::size_t> index =
          find_name(names.size(), [&](std::size_t i) -> std::string_view { return names[i]; }, name);
      if (!index) throw WorkbookError(WorkbookError::Kind::SheetMissing).sheet(std::string(name)).sheets(names);
      lookup = read_table_window(archive_, name, index, rows, columns, limits_);
    }
    return std::make_unique<OdsCells>(std::move(*lookup.window));
  }

  ReadLimits limits_;
  mutable Archive archive_;
};

}  // namespace

std::unique_ptr<Book> open_ods_book(ByteSource& source, const ReadLimits& limits) {
  return std::make_unique<OdsBook>(source, limits);
}

}  // namespace hakohige

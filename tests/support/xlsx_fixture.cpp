#include "xlsx_fixture.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>

namespace hakohige::test_support {

namespace {

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

lxw_row_t row0(int row) { return static_cast<lxw_row_t>(row - 1); }
lxw_col_t col0(int column) { return static_cast<lxw_col_t>(column - 1); }

}  // namespace

XlsxWriter::XlsxWriter(const std::filesystem::path& path) : book_(workbook_new(path.c_str())) {
  if (book_ == nullptr) throw std::runtime_error("workbook_new failed");
  date_format_ = workbook_add_format(book_);
  format_set_num_format(date_format_, "yyyy/mm/dd");
  blank_format_ = workbook_add_format(book_);
  format_set_bold(blank_format_);
}

XlsxWriter::~XlsxWriter() {
  if (book_ != nullptr) workbook_close(book_);
}

XlsxWriter& XlsxWriter::sheet(const std::string& name) {
  sheet_ = workbook_add_worksheet(book_, name.c_str());
  if (sheet_ == nullptr) throw std::runtime_error("workbook_add_worksheet failed: " + name);
  return *this;
}

XlsxWriter& XlsxWriter::number(int row, int column, double value) {
  check(worksheet_write_number(sheet_, row0(row), col0(column), value, nullptr));
  return *this;
}

XlsxWriter& XlsxWriter::text(int row, int column, const std::string& value) {
  check(worksheet_write_string(sheet_, row0(row), col0(column), value.c_str(), nullptr));
  return *this;
}

XlsxWriter& XlsxWriter::boolean(int row, int column, bool value) {
  check(worksheet_write_boolean(sheet_, row0(row), col0(column), value, nullptr));
  return *this;
}

XlsxWriter& XlsxWriter::formula(int row, int column, const std::string& formula, double cached) {
  check(worksheet_write_formula_num(sheet_, row0(row), col0(column), formula.c_str(), nullptr, cached));
  return *this;
}

XlsxWriter& XlsxWriter::formula_text(int row, int column, const std::string& formula, const std::string& cached) {
  check(worksheet_write_formula_str(sheet_, row0(row), col0(column), formula.c_str(), nullptr, cached.c_str()));
  return *this;
}

XlsxWriter& XlsxWriter::date(int row, int column, int year, int month, int day) {
  lxw_datetime when = {year, month, day, 0, 0, 0.0};
  check(worksheet_write_datetime(sheet_, row0(row), col0(column), &when, date_format_));
  return *this;
}

XlsxWriter& XlsxWriter::blank(int row, int column) {
  check(worksheet_write_blank(sheet_, row0(row), col0(column), blank_format_));
  return *this;
}

void XlsxWriter::close() {
  const lxw_error error = workbook_close(book_);
  book_ = nullptr;
  check(error);
}

FixtureSheet data_sheet(const std::string& name, const std::string& title,
                        const std::vector<std::pair<std::string, std::vector<double>>>& series) {
  FixtureSheet sheet{name, {}};
  std::size_t longest = 0;
  for (const auto& s : series) longest = std::max(longest, s.second.size());
  sheet.rows.assign(longest + 2, std::vector<FixtureCell>(series.size() + 1));
  sheet.rows[0][0] = title;
  sheet.rows[1][0] = std::string("点");
  for (std::size_t k = 0; k < series.size(); ++k) {
    sheet.rows[0][k + 1] = series[k].first;
    for (std::size_t n = 0; n < series[k].second.size(); ++n) sheet.rows[n + 1][k + 1] = series[k].second[n];
  }
  return sheet;
}

void write_workbook(const std::filesystem::path& path, const std::vector<FixtureSheet>& sheets) {
  XlsxWriter writer(path);
  for (const FixtureSheet& sheet : sheets) {
    writer.sheet(sheet.name);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
      for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
        const int row = static_cast<int>(r) + 1;
        const int column = static_cast<int>(c) + 1;
        if (const double* v = std::get_if<double>(&sheet.rows[r][c])) writer.number(row, column, *v);
        if (const std::string* s = std::get_if<std::string>(&sheet.rows[r][c])) writer.text(row, column, *s);
      }
    }
  }
  writer.close();
}

}  // namespace hakohige::test_support

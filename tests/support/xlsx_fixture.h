#pragma once

// Workbooks the tests write for themselves with libxlsxwriter. Every call
// checks what the writer reports, so a fixture that was not written fails
// its test at once instead of showing up as a reader fault.

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace hakohige::test_support {

// A workbook being written. Rows and columns count from 1.
class XlsxWriter {
 public:
  explicit XlsxWriter(const std::filesystem::path& path);
  ~XlsxWriter();
  XlsxWriter(const XlsxWriter&) = delete;
  XlsxWriter& operator=(const XlsxWriter&) = delete;

  XlsxWriter& sheet(const std::string& name);  // later cells go to this new sheet
  XlsxWriter& number(int row, int column, double value);
  XlsxWriter& text(int row, int column, const std::string& value);
  XlsxWriter& boolean(int row, int column, bool value);
  // A formula and the result a spreadsheet program saved with it.
  XlsxWriter& formula(int row, int column, const std::string& formula, double cached);
  XlsxWriter& formula_text(int row, int column, const std::string& formula, const std::string& cached);
  XlsxWriter& date(int row, int column, int year, int month, int day);  // a number with a date format
  XlsxWriter& blank(int row, int column);                                // a styled cell without a value
  // Writes the file; throws when the writer could not.
  void close();

 private:
  lxw_workbook* book_;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* date_format_ = nullptr;
  lxw_format* blank_format_ = nullptr;
};

// A sheet given as rows of cells, row 1 first and column A first.
using FixtureCell = std::variant<std::monostate, double, std::string>;
using FixtureRows = std::vector<std::vector<FixtureCell>>;

struct FixtureSheet {
  std::string name;
  FixtureRows rows;
};

// A data sheet: the title in A1, the unit 点 in A2, named series as columns.
FixtureSheet data_sheet(const std::string& name, const std::string& title,
                        const std::vector<std::pair<std::string, std::vector<double>>>& series);

void write_workbook(const std::filesystem::path& path, const std::vector<FixtureSheet>& sheets);

}  // namespace hakohige::test_support

#pragma once

// Small workbooks for the window's tests, written with libxlsxwriter.

#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace hakohige::testing {

using FixtureCell = std::variant<std::monostate, double, std::string>;
using FixtureRows = std::vector<std::vector<FixtureCell>>;  // row 1 first, column A first

struct FixtureSheet {
  std::string name;
  FixtureRows rows;
};

inline void write_workbook(const std::filesystem::path& path, const std::vector<FixtureSheet>& sheets) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  for (const FixtureSheet& sheet : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(workbook, sheet.name.c_str());
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
      for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        if (const double* v = std::get_if<double>(&sheet.rows[r][c])) worksheet_write_number(ws, row, col, *v, nullptr);
        if (const std::string* s = std::get_if<std::string>(&sheet.rows[r][c])) {
          worksheet_write_string(ws, row, col, s->c_str(), nullptr);
        }
      }
    }
  }
  workbook_close(workbook);
}

// A sheet: title, unit, named series given as columns of values.
inline FixtureSheet data_sheet(const std::string& name, const std::string& title,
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

}  // namespace hakohige::testing

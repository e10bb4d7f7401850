#pragma once

// The case tables of tests/cases, which the desktop's tests, the browser
// engine's and the command line's read alike.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hakohige::test_support {

using CaseRow = std::vector<std::string>;

// The lines of tests/cases/NAME, comments left out, split at tabs.
inline std::vector<CaseRow> read_case_table(const std::string& name) {
  std::ifstream in(std::filesystem::path(HAKOHIGE_SOURCE_DIR) / "tests" / "cases" / name);
  std::vector<CaseRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    CaseRow row;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace hakohige::test_support

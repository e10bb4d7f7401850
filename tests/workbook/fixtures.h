#pragma once

// Workbooks made by the tests themselves: real ones with libxlsxwriter,
// and hand-made zips for what it cannot write.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "shell/analysis_state.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace hakohige::testing {

// A fresh folder, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Whether two states hold the same fields that a load writes or reads.
bool same_load_fields(const AnalysisState& a, const AnalysisState& b);

std::string read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, std::string_view bytes);

// A workbook written by libxlsxwriter. Rows and columns count from 1.
class XlsxWriter {
 public:
  explicit XlsxWriter(const std::filesystem::path& path);
  ~XlsxWriter();
  XlsxWriter& sheet(const std::string& name);  // later cells go to this new sheet
  XlsxWriter& number(int row, int column, double value);
  XlsxWriter& text(int row, int column, const std::string& value);
  XlsxWriter& boolean(int row, int column, bool value);
  // A formula and the result a spreadsheet program saved with it.
  XlsxWriter& formula(int row, int column, const std::string& formula, double cached);
  XlsxWriter& formula_text(int row, int column, const std::string& formula, const std::string& cached);
  XlsxWriter& date(int row, int column, int year, int month, int day);  // a number with a date format
  XlsxWriter& blank(int row, int column);                                // a styled cell without a value
  void close();

 private:
  lxw_workbook* book_;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* date_format_ = nullptr;
  lxw_format* blank_format_ = nullptr;
};

// One entry of a hand-made zip; `stored` keeps it uncompressed.
struct ZipEntry {
  std::string name;
  std::string data;
  bool stored = false;
};
std::string zip_bytes(const std::vector<ZipEntry>& entries);

// The parts of a minimal workbook around hand-written sheet XML: one sheet
// "Data" (or more), optional shared strings. Options cover the traps that
// real writers set.
struct HandMade {
  std::vector<std::pair<std::string, std::string>> sheets = {{"Data", ""}};  // name, <sheetData> content
  std::string shared_strings;  // <si> items; no part when empty
  std::string shared_strings_document;  // the whole part instead, as it is
  bool strict = false;         // Strict namespaces instead of Transitional
  std::string prefix;          // "x" writes <x:worksheet xmlns:x=...>
  bool absolute_targets = false;
  std::string workbook_part = "xl/workbook.xml";
  std::vector<ZipEntry> extra;  // added as they are
};
std::vector<ZipEntry> hand_made_parts(const HandMade& book);
std::string hand_made(const HandMade& book);

}  // namespace hakohige::testing

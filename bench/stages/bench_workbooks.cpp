#include "bench_workbooks.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace hakohige::bench {

namespace {

namespace fs = std::filesystem;

constexpr int kSeries = 12;
constexpr int kValues = 500;
constexpr int kExtraRows = 200'000;
const std::array<const char*, kSeries> kNames = {"１組", "２組", "３組", "４組",   "５組",   "６組",
                                                 "７組", "８組", "９組", "１０組", "１１組", "１２組"};

// Test scores: mostly whole numbers from 0 to 100, about a quarter with
// decimals, as a teacher's sheet holds them. Seeded: the same every run.
std::vector<std::vector<double>> score_columns() {
  std::mt19937 rng(20240401);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::vector<double>> columns(kSeries);
  for (int j = 0; j < kSeries; ++j) {
    std::normal_distribution<double> score(45 + 3 * j, 8 + j);
    for (int n = 0; n < kValues; ++n) {
      const double x = std::clamp(score(rng), 0.0, 100.0);
      const double r = unit(rng);
      columns[static_cast<std::size_t>(j)].push_back(r < 0.15   ? std::round(x * 10) / 10
                                                     : r < 0.25 ? std::round(x * 4) / 4
                                                                : std::round(x));
    }
  }
  return columns;
}

void check(lxw_error error, const char* what) {
  if (error != LXW_NO_ERROR) throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

// Rows below the data, or a whole sheet of them: numbers in B..M.
void write_filler_rows(lxw_worksheet* sheet, lxw_row_t first, int count, unsigned seed, double top) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(0, top);
  for (int r = 0; r < count; ++r) {
    for (lxw_col_t c = 1; c <= kSeries; ++c) {
      check(worksheet_write_number(sheet, first + static_cast<lxw_row_t>(r), c, std::round(value(rng) * 100) / 100,
                                   nullptr),
            "worksheet_write_number");
    }
  }
}

void write_data_sheet(lxw_worksheet* sheet, const std::vector<std::vector<double>>& columns) {
  check(worksheet_write_string(sheet, 0, 0, "小テスト得点の分布", nullptr), "worksheet_write_string");
  for (lxw_col_t c = 1; c <= kSeries; ++c) check(worksheet_write_string(sheet, 0, c, kNames[c - 1], nullptr), "name");
  for (int n = 0; n < kValues; ++n) {
    const auto row = static_cast<lxw_row_t>(n + 1);
    if (n == 0) check(worksheet_write_string(sheet, row, 0, "点", nullptr), "unit");
    for (lxw_col_t c = 1; c <= kSeries; ++c) {
      check(worksheet_write_number(sheet, row, c, columns[c - 1][static_cast<std::size_t>(n)], nullptr), "value");
    }
  }
}

void small_sheets(lxw_workbook* book) {
  lxw_worksheet* memo = workbook_add_worksheet(book, "メモ");
  worksheet_write_string(memo, 0, 0, "このブックは計測用です。", nullptr);
  lxw_worksheet* decoy = workbook_add_worksheet(book, "データ２");
  worksheet_write_string(decoy, 0, 0, "別のデータ", nullptr);
  for (lxw_col_t c = 1; c <= 3; ++c) worksheet_write_string(decoy, 0, c, kNames[c - 1], nullptr);
  for (lxw_row_t r = 1; r <= 20; ++r) {
    for (lxw_col_t c = 1; c <= 3; ++c) worksheet_write_number(decoy, r, c, (r * 7 + c * 3) % 10, nullptr);
  }
}

void write_full(const fs::path& path, const std::vector<std::vector<double>>& columns) {
  lxw_workbook* book = workbook_new(path.c_str());
  if (book == nullptr) throw std::runtime_error("cannot create " + path.string());
  write_data_sheet(workbook_add_worksheet(book, kDataSheet), columns);
  small_sheets(book);
  check(workbook_close(book), "workbook_close");
}

// A workbook written row by row in constant memory: millions of cells would
// otherwise be held whole before the file is written. Its temporary files
// go to `tmpdir`, which must outlive it.
lxw_workbook* new_streamed_workbook(const fs::path& path, std::string& tmpdir) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = tmpdir.data();
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) throw std::runtime_error("cannot create " + path.string());
  return book;
}

void write_big(const fs::path& path, const fs::path& folder, const std::vector<std::vector<double>>& columns) {
  std::string tmpdir = folder.string();
  lxw_workbook* book = new_streamed_workbook(path, tmpdir);
  lxw_worksheet* data = workbook_add_worksheet(book, kDataSheet);
  write_data_sheet(data, columns);
  write_filler_rows(data, kValues + 1, kExtraRows, 11, 100);
  lxw_worksheet* log = workbook_add_worksheet(book, "記録");
  check(worksheet_write_string(log, 0, 0, "記録", nullptr), "title");
  write_filler_rows(log, 1, kExtraRows, 13, 1000);
  check(workbook_close(book), "workbook_close");
}

// 501 rows of 16,384 cells: the data, and a blank cell with a style
// everywhere else, as a sheet formatted whole columns wide leaves them.
void write_wide(const fs::path& path, const fs::path& folder, const std::vector<std::vector<double>>& columns) {
  std::string tmpdir = folder.string();
  lxw_workbook* book = new_streamed_workbook(path, tmpdir);
  lxw_format* styled = workbook_add_format(book);
  format_set_bg_color(styled, 0xFFFFCC);
  lxw_worksheet* sheet = workbook_add_worksheet(book, kDataSheet);
  for (lxw_row_t row = 0; row <= kValues; ++row) {
    if (row == 0) check(worksheet_write_string(sheet, 0, 0, "小テスト得点の分布", nullptr), "title");
    if (row == 1) check(worksheet_write_string(sheet, 1, 0, "点", nullptr), "unit");
    if (row > 1) check(worksheet_write_blank(sheet, row, 0, styled), "blank");
    for (lxw_col_t c = 1; c <= kSeries; ++c) {
      if (row == 0) check(worksheet_write_string(sheet, 0, c, kNames[c - 1], nullptr), "name");
      else check(worksheet_write_number(sheet, row, c, columns[c - 1][row - 1], nullptr), "value");
    }
    for (lxw_col_t c = kSeries + 1; c < LXW_COL_MAX; ++c) check(worksheet_write_blank(sheet, row, c, styled), "blank");
  }
  check(workbook_close(book), "workbook_close");
}

struct TemporaryFolder {
  fs::path path;
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

fs::path temporary_folder() {
  static TemporaryFolder folder;
  if (!folder.path.empty()) return folder.path;
  std::string pattern = (fs::temp_directory_path() / "hakohige-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  folder.path = pattern;
  std::cerr << "Writing the benchmark workbooks into " << folder.path.string() << " ...\n";
  return folder.path;
}

const char* given_folder() {
  const char* given = std::getenv("HAKOHIGE_BENCH_WORKBOOKS");
  return given != nullptr && *given != '\0' ? given : nullptr;
}

BenchWorkbooks make_workbooks() {
  if (const char* given = given_folder()) {
    const fs::path folder(given);
    BenchWorkbooks books{folder / "full.xlsx", folder / "big.xlsx"};
    if (!fs::exists(books.full) || !fs::exists(books.big)) {
      throw std::runtime_error("HAKOHIGE_BENCH_WORKBOOKS=" + folder.string() + " holds no full.xlsx and big.xlsx");
    }
    return books;
  }
  const fs::path folder = temporary_folder();
  const std::vector<std::vector<double>> columns = score_columns();
  BenchWorkbooks books{folder / "full.xlsx", folder / "big.xlsx"};
  write_full(books.full, columns);
  write_big(books.big, folder, columns);
  return books;
}

fs::path make_wide() {
  if (const char* given = given_folder(); given != nullptr && fs::exists(fs::path(given) / "wide.xlsx")) {
    return fs::path(given) / "wide.xlsx";
  }
  const fs::path path = temporary_folder() / "wide.xlsx";
  write_wide(path, temporary_folder(), score_columns());
  return path;
}

}  // namespace

const BenchWorkbooks& bench_workbooks() {
  static const BenchWorkbooks books = make_workbooks();
  return books;
}

const std::filesystem::path& wide_workbook() {
  static const fs::path wide = make_wide();
  return wide;
}

}  // namespace hakohige::bench

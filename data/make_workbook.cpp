// Writes the bundled data workbook from its text sources:
//
//   hakohige_make_workbook SHEET_LIST OUTPUT.xlsx
//
// SHEET_LIST names the worksheets in workbook order, one per line:
// "name<TAB>file.tsv", with "<TAB>active" on the sheet the file opens on.
// Each TSV line is one worksheet row; a cell becomes a number when the whole
// cell parses as one, a text otherwise, and an empty cell stays blank.
//
// The sources are checked against the layout the program reads (series names
// in B1..M1, values from row 2 down to the first blank, at most 500), so that
// a typo fails the build instead of silently shortening a series.

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFirstSeriesColumn = 1;  // B, zero-based
constexpr std::size_t kSeriesColumns = 12;     // B..M
constexpr std::size_t kMaxValues = 500;        // rows 2..501
// Fixed so that the same sources always give the same bytes.
constexpr std::time_t kCreated = 1711929600;  // 2024-04-01T00:00:00Z

struct SheetSource {
  std::string name;
  fs::path file;
  bool active = false;
};

using Row = std::vector<std::string>;
using Table = std::vector<Row>;

struct Fault : std::runtime_error {
  Fault(const fs::path& file, std::size_t line, const std::string& what)
      : std::runtime_error(file.string() + (line ? ":" + std::to_string(line) : "") + ": " + what) {}
};

std::vector<std::string> read_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Fault(file, 0, "cannot be read");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lines.empty() && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    lines.push_back(std::move(line));
  }
  return lines;
}

Row split_tabs(std::string_view line) {
  Row cells;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    cells.emplace_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

std::vector<SheetSource> read_sheet_list(const fs::path& file) {
  std::vector<SheetSource> sheets;
  const std::vector<std::string> lines = read_lines(file);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i].starts_with('#')) continue;
    const Row fields = split_tabs(lines[i]);
    const bool active = fields.size() == 3 && fields[2] == "active";
    if ((fields.size() != 2 && !active) || fields[0].empty() || fields[1].empty())
      throw Fault(file, i + 1, "expected \"sheet name<TAB>file.tsv[<TAB>active]\"");
    for (const SheetSource& s : sheets)
      if (s.name == fields[0]) throw Fault(file, i + 1, "sheet \"" + fields[0] + "\" is listed twice");
    if (active)
      for (const SheetSource& s : sheets)
        if (s.active) throw Fault(file, i + 1, "only one sheet can be active");
    sheets.push_back({fields[0], file.parent_path() / fields[1], active});
  }
  if (sheets.empty()) throw Fault(file, 0, "lists no sheets");
  return sheets;
}

// from_chars accepts neither blanks nor a leading '+', so "12.5 cm", " 3" and
// "1,500" stay texts; "inf" and "nan" parse but are not worksheet numbers.
std::optional<double> whole_number(std::string_view cell) {
  double value = 0.0;
  const char* end = cell.data() + cell.size();
  auto [ptr, ec] = std::from_chars(cell.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string column_letters(std::size_t column) {
  std::string letters;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

const std::string& cell_at(const Table& table, std::size_t row, std::size_t column) {
  static const std::string blank;
  return row < table.size() && column < table[row].size() ? table[row][column] : blank;
}

// Every value the author wrote must reach the program: a series is its name
// and an unbroken run of numbers below it.
void check_series(const Table& table, const fs::path& file) {
  for (std::size_t c = kFirstSeriesColumn; c < kFirstSeriesColumn + kSeriesColumns; ++c) {
    const std::string where = "column " + column_letters(c);
    const bool named = !cell_at(table, 0, c).empty();
    std::size_t count = 0;
    bool ended = false;
    for (std::size_t r = 1; r < table.size(); ++r) {
      const std::string& cell = cell_at(table, r, c);
      if (cell.empty()) {
        ended = true;
        continue;
      }
      if (!named) throw Fault(file, r + 1, where + " has values but no series name in row 1");
      if (ended) throw Fault(file, r + 1, where + " continues after a blank cell; these values would not be read");
      if (!whole_number(cell)) throw Fault(file, r + 1, where + " holds \"" + cell + "\", which is not a number");
      if (++count > kMaxValues) throw Fault(file, r + 1, where + " holds more than 500 values");
    }
  }
}

// Rough display width in character units: CJK and other non-ASCII characters
// take about two.
std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (unsigned char c : text) {
    if (c < 0x80) width += 1;
    else if ((c & 0xC0) != 0x80) width += 2;
  }
  return width;
}

struct Formats {
  lxw_format* title;
  lxw_format* series_name;
  lxw_format* note;
};

Formats add_formats(lxw_workbook* workbook) {
  Formats f{workbook_add_format(workbook), workbook_add_format(workbook), workbook_add_format(workbook)};
  format_set_bold(f.title);
  format_set_bold(f.series_name);
  format_set_align(f.series_name, LXW_ALIGN_CENTER);
  format_set_bg_color(f.series_name, 0xDDEBF7);
  format_set_font_color(f.note, 0x595959);
  return f;
}

// Cells the import never reads (column A below the unit, columns N onward)
// look like notes, so the layout shows on every sheet.
lxw_format* format_for(const Formats& formats, std::size_t row, std::size_t column) {
  if (row == 0 && column == 0) return formats.title;
  if (row == 0 && column >= kFirstSeriesColumn && column < kFirstSeriesColumn + kSeriesColumns)
    return formats.series_name;
  if ((column == 0 && row >= 2) || column >= kFirstSeriesColumn + kSeriesColumns) return formats.note;
  return nullptr;
}

void check(lxw_error error, const SheetSource& sheet) {
  if (error != LXW_NO_ERROR)
    throw Fault(sheet.file, 0, std::string("cannot be written: ") + lxw_strerror(error));
}

void write_sheet(lxw_workbook* workbook, const Formats& formats, const SheetSource& sheet, const Table& table) {
  lxw_worksheet* ws = workbook_add_worksheet(workbook, sheet.name.c_str());
  if (!ws) throw Fault(sheet.file, 0, "\"" + sheet.name + "\" is not a valid worksheet name");
  std::size_t title_width = 10;
  for (std::size_t r = 0; r < table.size(); ++r) {
    for (std::size_t c = 0; c < table[r].size(); ++c) {
      const std::string& cell = table[r][c];
      if (cell.empty()) continue;
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      lxw_format* format = format_for(formats, r, c);
      if (const std::optional<double> number = whole_number(cell))
        check(worksheet_write_number(ws, row, col, *number, format), sheet);
      else
        check(worksheet_write_string(ws, row, col, cell.c_str(), format), sheet);
      if (c == 0) title_width = std::max(title_width, display_width(cell) + 2);
    }
  }
  // Column A holds the title and the notes; B1 is never empty, so a narrow A
  // would cut the title off.
  check(worksheet_set_column(ws, 0, 0, static_cast<double>(std::min<std::size_t>(title_width, 64)), nullptr), sheet);
  worksheet_freeze_panes(ws, 1, 0);
  if (sheet.active) worksheet_activate(ws);
}

void write_workbook(const std::vector<SheetSource>& sheets, const std::vector<Table>& tables, const fs::path& output) {
  // Written beside the target and renamed, so a failed run leaves no half file.
  const fs::path partial = output.string() + ".partial";
  lxw_workbook* workbook = workbook_new(partial.string().c_str());
  if (!workbook) throw Fault(partial, 0, "cannot be created");
  std::string title = "四分位数と箱ひげ図のデータ";
  std::string author = "hakohige";
  lxw_doc_properties properties{};
  properties.title = title.data();
  properties.author = author.data();
  properties.created = kCreated;
  workbook_set_properties(workbook, &properties);
  const Formats formats = add_formats(workbook);
  try {
    for (std::size_t i = 0; i < sheets.size(); ++i) write_sheet(workbook, formats, sheets[i], tables[i]);
  } catch (...) {
    workbook_close(workbook);
    fs::remove(partial);
    throw;
  }
  if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) {
    fs::remove(partial);
    throw Fault(output, 0, std::string("cannot be written: ") + lxw_strerror(error));
  }
  fs::rename(partial, output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SHEET_LIST OUTPUT.xlsx\n", argv[0]);
    return 2;
  }
  try {
    const std::vector<SheetSource> sheets = read_sheet_list(argv[1]);
    std::vector<Table> tables;
    for (const SheetSource& sheet : sheets) {
      Table table;
      for (const std::string& line : read_lines(sheet.file)) table.push_back(split_tabs(line));
      check_series(table, sheet.file);
      tables.push_back(std::move(table));
    }
    write_workbook(sheets, tables, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}

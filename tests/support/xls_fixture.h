#pragma once

// Hand-made compound files and .xls workbooks (BIFF8), for the paths that a
// saved file seldom takes: strings split across records, damaged chains,
// encryption, cut files.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hakohige::test_support {

// A compound file (MS-CFB version 3, sectors of 512 bytes) with these
// streams in its root storage; those under 4096 bytes go into the mini
// stream, as the format asks.
std::string compound_file_bytes(const std::vector<std::pair<std::u16string, std::string>>& streams);

// One BIFF record: type, length, data.
std::string biff_record(std::uint16_t type, std::string_view data);

// A BIFF8 workbook stream: the globals (BOF, the sheets, the shared string
// table, EOF), then each sheet's BOF, cells and EOF. Rows and columns count
// from 1; texts are UTF-8 and go into the shared string table.
class XlsWriter {
 public:
  XlsWriter& sheet(std::string name);
  XlsWriter& number(int row, int column, double value);
  XlsWriter& rk(int row, int column, std::uint32_t rk);
  XlsWriter& text(int row, int column, std::string_view text);  // LABELSST
  XlsWriter& label(int row, int column, std::string_view text);  // LABEL, the string in the cell
  XlsWriter& formula_number(int row, int column, double cached);
  XlsWriter& formula_text(int row, int column, std::string_view cached);  // FORMULA, then STRING
  XlsWriter& record(std::uint16_t type, std::string data);         // into the current sheet, as it is
  XlsWriter& global(std::uint16_t type, std::string data);         // into the globals, after BOF

  // The shared string table in records of at most this many data bytes,
  // the rest in CONTINUE records (8224, as Excel writes them, by default).
  XlsWriter& sst_record_bytes(std::size_t bytes);

  std::string workbook_stream() const;
  // The stream in a compound file, as a .xls is.
  std::string bytes() const;

 private:
  struct Sheet {
    std::string name;
    std::string records;
  };
  std::vector<Sheet> sheets_;
  std::vector<std::string> strings_;  // UTF-8
  std::string globals_;
  std::size_t sst_record_bytes_ = 8224;
};

// UTF-8 as UTF-16 code units.
std::u16string utf16(std::string_view utf8);

}  // namespace hakohige::test_support

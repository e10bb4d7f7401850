#include "xls_fixture.h"

#include <algorithm>
#include <bit>

#include "core/utf8.h"

namespace hakohige::test_support {

namespace {

constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniSector = 64;
constexpr std::size_t kMiniCutoff = 4096;

void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void set32(std::string& out, std::size_t at, std::uint32_t v) {
  std::string bytes;
  put32(bytes, v);
  out.replace(at, 4, bytes);
}
void put_f64(std::string& out, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  put32(out, static_cast<std::uint32_t>(bits));
  put32(out, static_cast<std::uint32_t>(bits >> 32));
}

std::size_t units_of(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit; }

// Sectors `first` to `first + count - 1` as one chain in `table`.
void chain(std::vector<std::uint32_t>& table, std::size_t first, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    table[first + i] = i + 1 < count ? static_cast<std::uint32_t>(first + i + 1) : kEndOfChain;
  }
}

std::string directory_entry(std::u16string_view name, int type, std::uint32_t child, std::uint32_t right,
                            std::uint32_t start, std::uint64_t size) {
  std::string entry;
  for (const char16_t c : name) put16(entry, c);
  entry.resize(64, '\0');
  put16(entry, static_cast<std::uint32_t>((name.size() + 1) * 2));
  entry += static_cast<char>(type);
  entry += '\x01';  // black
  put32(entry, kFree);  // left sibling
  put32(entry, right);
  put32(entry, child);
  entry.resize(116, '\0');
  put32(entry, start);
  put32(entry, static_cast<std::uint32_t>(size));
  put32(entry, 0);
  return entry;
}

// An XLUnicodeString: count in two bytes, flags 1 (UTF-16LE), characters.
std::string unicode_string(std::string_view text) {
  const std::u16string units = utf16(text);
  std::string out;
  put16(out, static_cast<std::uint32_t>(units.size()));
  out += '\x01';
  for (const char16_t c : units) put16(out, c);
  return out;
}

std::string cell_head(int row, int column) {
  std::string out;
  put16(out, static_cast<std::uint32_t>(row - 1));
  put16(out, static_cast<std::uint32_t>(column - 1));
  put16(out, 0x0F);  // the default cell format
  return out;
}

std::string bof(std::uint32_t substream) {
  std::string data;
  put16(data, 0x0600);  // BIFF8
  put16(data, substream);
  put16(data, 0x0DBB);  // build
  put16(data, 1997);    // year
  put32(data, 0);
  put32(data, 0x0006);  // lowest version to read it
  return biff_record(0x0809, data);
}

}  // namespace

std::u16string utf16(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code_point(utf8, i);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string compound_file_bytes(const std::vector<std::pair<std::u16string, std::string>>& streams) {
  // The mini stream: the small streams, each on whole mini sectors.
  std::string mini_stream;
  std::vector<std::uint32_t> mini_fat;
  std::vector<std::uint32_t> starts(streams.size(), kEndOfChain);
  std::size_t big_sectors = 0;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string& data = streams[i].second;
    if (data.empty()) continue;
    if (data.size() >= kMiniCutoff) {
      big_sectors += units_of(data.size(), kSector);
      continue;
    }
    const std::size_t first = mini_fat.size();
    const std::size_t count = units_of(data.size(), kMiniSector);
    mini_fat.resize(first + count);
    chain(mini_fat, first, count);
    starts[i] = static_cast<std::uint32_t>(first);
    mini_stream += data;
    mini_stream.resize(mini_fat.size() * kMiniSector, '\0');
  }
  const std::size_t directory_sectors = units_of((streams.size() + 1) * 128, kSector);
  const std::size_t mini_fat_sectors = units_of(mini_fat.size() * 4, kSector);
  const std::size_t mini_stream_sectors = units_of(mini_stream.size(), kSector);
  const std::size_t others = directory_sectors + mini_fat_sectors + mini_stream_sectors + big_sectors;
  std::size_t fat_sectors = 1;
  while (fat_sectors * (kSector / 4) < fat_sectors + others) ++fat_sectors;

  // Sectors in this order: FAT, directory, mini FAT, mini stream, streams.
  std::vector<std::uint32_t> fat(fat_sectors * (kSector / 4), kFree);
  std::fill_n(fat.begin(), fat_sectors, kFatSector);
  std::size_t next = fat_sectors;
  const std::size_t directory_start = next;
  chain(fat, next, directory_sectors);
  next += directory_sectors;
  const std::size_t mini_fat_start = next;
  chain(fat, next, mini_fat_sectors);
  next += mini_fat_sectors;
  const std::size_t mini_stream_start = next;
  chain(fat, next, mini_stream_sectors);
  next += mini_stream_sectors;
  std::string big;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string& data = streams[i].second;
    if (data.size() < kMiniCutoff) continue;
    const std::size_t count = units_of(data.size(), kSector);
    chain(fat, next, count);
    starts[i] = static_cast<std::uint32_t>(next);
    next += count;
    big += data;
    big.resize(units_of(big.size(), kSector) * kSector, '\0');
  }

  std::string header(8, '\0');
  const unsigned char magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  header.assign(reinterpret_cast<const char*>(magic), 8);
  header.resize(24, '\0');
  put16(header, 0x003E);
  put16(header, 0x0003);
  put16(header, 0xFFFE);
  put16(header, 9);
  put16(header, 6);
  header.resize(44, '\0');
  put32(header, static_cast<std::uint32_t>(fat_sectors));
  put32(header, static_cast<std::uint32_t>(directory_start));
  put32(header, 0);
  put32(header, static_cast<std::uint32_t>(kMiniCutoff));
  put32(header, mini_fat_sectors > 0 ? static_cast<std::uint32_t>(mini_fat_start) : kEndOfChain);
  put32(header, static_cast<std::uint32_t>(mini_fat_sectors));
  put32(header, kEndOfChain);  // no DIFAT sectors
  put32(header, 0);
  for (std::size_t i = 0; i < 109; ++i) put32(header, i < fat_sectors ? static_cast<std::uint32_t>(i) : kFree);

  std::string out = header;
  for (const std::uint32_t entry : fat) put32(out, entry);
  // The root, then the streams as a chain of right siblings.
  std::string directory = directory_entry(u"Root Entry", 5, streams.empty() ? kFree : 1, kFree,
                                          mini_stream.empty() ? kEndOfChain : static_cast<std::uint32_t>(mini_stream_start),
                                          mini_stream.size());
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::uint32_t right = i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree;
    directory += directory_entry(streams[i].first, 2, kFree, right, starts[i], streams[i].second.size());
  }
  directory.resize(directory_sectors * kSector, '\0');
  out += directory;
  std::string mini_table;
  for (const std::uint32_t entry : mini_fat) put32(mini_table, entry);
  mini_table.resize(mini_fat_sectors * kSector, '\xFF');
  out += mini_table;
  mini_stream.resize(mini_stream_sectors * kSector, '\0');
  out += mini_stream;
  out += big;
  return out;
}

std::string biff_record(std::uint16_t type, std::string_view data) {
  std::string out;
  put16(out, type);
  put16(out, static_cast<std::uint32_t>(data.size()));
  out += data;
  return out;
}

XlsWriter& XlsWriter::sheet(std::string name) {
  sheets_.push_back({std::move(name), {}});
  return *this;
}

XlsWriter& XlsWriter::number(int row, int column, double value) {
  std::string data = cell_head(row, column);
  put_f64(data, value);
  return record(0x0203, data);
}

XlsWriter& XlsWriter::rk(int row, int column, std::uint32_t rk) {
  std::string data = cell_head(row, column);
  put32(data, rk);
  return record(0x027E, data);
}

XlsWriter& XlsWriter::text(int row, int column, std::string_view text) {
  const auto found = std::find(strings_.begin(), strings_.end(), text);
  const std::size_t index = static_cast<std::size_t>(found - strings_.begin());
  if (found == strings_.end()) strings_.emplace_back(text);
  std::string data = cell_head(row, column);
  put32(data, static_cast<std::uint32_t>(index));
  return record(0x00FD, data);
}

XlsWriter& XlsWriter::label(int row, int column, std::string_view text) {
  return record(0x0204, cell_head(row, column) + unicode_string(text));
}

XlsWriter& XlsWriter::formula_number(int row, int column, double cached) {
  std::string data = cell_head(row, column);
  put_f64(data, cached);
  put16(data, 0);  // flags
  put32(data, 0);
  put16(data, 0);  // no tokens
  return record(0x0006, data);
}

XlsWriter& XlsWriter::formula_text(int row, int column, std::string_view cached) {
  std::string data = cell_head(row, column);
  data += std::string("\0\0\0\0\0\0\xFF\xFF", 8);  // a string, in the STRING record that follows
  put16(data, 0);
  put32(data, 0);
  put16(data, 0);
  record(0x0006, data);
  return record(0x0207, unicode_string(cached));
}

XlsWriter& XlsWriter::record(std::uint16_t type, std::string data) {
  if (sheets_.empty()) sheet("Sheet1");
  sheets_.back().records += biff_record(type, data);
  return *this;
}

XlsWriter& XlsWriter::global(std::uint16_t type, std::string data) {
  globals_ += biff_record(type, data);
  return *this;
}

XlsWriter& XlsWriter::sst_record_bytes(std::size_t bytes) {
  sst_record_bytes_ = std::max<std::size_t>(bytes, 8);
  return *this;
}

std::string XlsWriter::workbook_stream() const {
  // The shared strings: a string's head is never split; its characters go
  // on in a CONTINUE record that begins with the flags byte again.
  std::vector<std::string> sst(1);
  put32(sst.back(), static_cast<std::uint32_t>(strings_.size()));
  put32(sst.back(), static_cast<std::uint32_t>(strings_.size()));
  const auto room = [&] { return sst_record_bytes_ - std::min(sst_record_bytes_, sst.back().size()); };
  for (const std::string& text : strings_) {
    const std::u16string units = utf16(text);
    if (room() < 3) sst.emplace_back();
    put16(sst.back(), static_cast<std::uint32_t>(units.size()));
    sst.back() += '\x01';
    for (const char16_t c : units) {
      if (room() < 2) sst.emplace_back(1, '\x01');
      put16(sst.back(), c);
    }
  }
  std::string sst_records = biff_record(0x00FC, sst[0]);
  for (std::size_t i = 1; i < sst.size(); ++i) sst_records += biff_record(0x003C, sst[i]);

  std::vector<std::string> bound_sheets;
  std::size_t globals_size = bof(0x0005).size() + globals_.size() + sst_records.size() + biff_record(0x000A, "").size();
  for (const Sheet& s : sheets_) {
    const std::u16string name = utf16(s.name);
    std::string data(6, '\0');  // the offset, patched below; visible; a worksheet
    data += static_cast<char>(name.size());
    data += '\x01';
    for (const char16_t c : name) put16(data, c);
    bound_sheets.push_back(data);
    globals_size += 4 + data.size();
  }
  std::string out = bof(0x0005) + globals_;
  std::size_t offset = globals_size;
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    set32(bound_sheets[i], 0, static_cast<std::uint32_t>(offset));
    out += biff_record(0x0085, bound_sheets[i]);
    offset += bof(0x0010).size() + sheets_[i].records.size() + 4;
  }
  out += sst_records + biff_record(0x000A, "");
  for (const Sheet& s : sheets_) out += bof(0x0010) + s.records + biff_record(0x000A, "");
  return out;
}

std::string XlsWriter::bytes() const { return compound_file_bytes({{u"Workbook", workbook_stream()}}); }

}  // namespace hakohige::test_support

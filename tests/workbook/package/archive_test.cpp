// The zip container: entries found the way real files name them, absent
// entries told from damaged archives, and inflating bounded.
#include "workbook/package/archive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>

#include "workbook/workbook_error.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::zip_bytes;
using Kind = WorkbookError::Kind;

// A read of 0 bytes marks the end of the part. Reading to the end matters for the tests of damage,
// because a CRC can be compared only once the last byte is out.
std::string read_all(PartStream& stream) {
  std::string out;
  char buffer[4096];
  while (const std::size_t n = stream.read(buffer)) out.append(buffer, n);
  return out;
}

// Runs `f` and returns the WorkbookError it throws.
template <typename F>
WorkbookError error_of(F&& f) {
  // Another type of exception is not caught here and fails the test by itself.
  try {
    f();
  } catch (const WorkbookError& e) {
    return e;
  }
  // ADD_FAILURE marks the test as failed and goes on, whereas FAIL returns without a value and
  // would not compile in a function that returns one. The error returned after it only lets the
  // caller finish.
  ADD_FAILURE() << "no WorkbookError";
  return WorkbookError(Kind::DamagedArchive);
}

TEST(Archive, FindsPartsWhateverTheirCaseOrSeparator) {
  // The names mix upper case, a backslash and a folder entry. One part is compressed and the other
  // is stored, so both ways of reading are covered.
  const std::string bytes = zip_bytes({{"XL\\Workbook.xml", "<w/>"}, {"xl/SharedStrings.xml", "<s/>", true}, {"xl/", ""}});
  MemorySource source(bytes);
  const ReadLimits limits;
  Archive archive(source, limits);
  EXPECT_TRUE(archive.contains("xl/workbook.xml"));
  // A leading slash, as in the part names of Office packages, is passed over in the search.
  EXPECT_TRUE(archive.contains("/xl/sharedStrings.xml"));
  std::optional<PartStream> stream = archive.open("xl/workbook.xml");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->name(), "XL\\Workbook.xml");  // messages show the name as written
  EXPECT_EQ(read_all(*stream), "<w/>");
  std::optional<PartStream> stored = archive.open("XL/SHAREDSTRINGS.XML");
  ASSERT_TRUE(stored);
  EXPECT_EQ(read_all(*stored), "<s/>");
  EXPECT_FALSE(archive.open("xl/styles.xml"));  // absent is no error
  EXPECT_FALSE(archive.contains("xl"));         // folders are no parts
}

TEST(Archive, RejectsTwoEntriesForOnePart) {
  const std::string bytes = zip_bytes({{"xl/workbook.xml", "<a/>"}, {"xl/Workbook.xml", "<b/>"}});
  MemorySource source(bytes);
  const ReadLimits limits;
  // The two names differ only in case and so mean one part. The constructor already refuses them,
  // before a part is opened, and the detail quotes the second name as it was written.
  const WorkbookError e = error_of([&] { Archive archive(source, limits); });
  EXPECT_EQ(e.kind(), Kind::DamagedArchive);
  EXPECT_EQ(e.detail(), "同じ名前の部品「xl/Workbook.xml」が 2 つあります");
}

TEST(Archive, TellsDamageInsideAnEntry) {
  std::string bytes = zip_bytes({{"xl/workbook.xml", std::string(5000, 'a') + "<workbook/>"}});
  // The compressed data follows the 30-byte local header, the name and the extra field.
  const auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]) + 256u * static_cast<unsigned char>(bytes[at + 1]); };
  // Bytes 26 and 28 of the local header hold the lengths of the name and the extra field, low byte
  // first. Adding them to 30 gives the first compressed byte.
  const std::size_t data = 30 + u16(26) + u16(28);
  // XOR with a value other than 0 is certain to change the byte. The directory and the headers
  // stay whole, so opening still works and the damage shows only in reading.
  bytes[data + 2] = static_cast<char>(bytes[data + 2] ^ 0x55);
  MemorySource source(bytes);
  const ReadLimits limits;
  Archive archive(source, limits);
  std::optional<PartStream> stream = archive.open("xl/workbook.xml");
  ASSERT_TRUE(stream);
  const WorkbookError e = error_of([&] { read_all(*stream); });
  EXPECT_EQ(e.kind(), Kind::DamagedPart);
  EXPECT_EQ(e.part(), "xl/workbook.xml");
  // Depending on how the changed byte decodes, either the inflater stops or a wrong text comes out
  // and the CRC tells, so both details are accepted.
  EXPECT_TRUE(e.detail() == "圧縮データが壊れています" || e.detail() == "CRC が一致しません") << e.detail();
}

TEST(Archive, BoundsWhatItInflates) {
  // The limits are set small so that each case goes over just one of them with little data. The
  // grace lies below the part limit, so the ratio can be judged before the size limit is met.
  ReadLimits limits;
  limits.max_part_bytes = 512u << 10;
  limits.max_total_bytes = 768u << 10;
  limits.ratio_grace_bytes = 256u << 10;
  limits.max_ratio = 50;
  limits.max_entries = 3;

  // Letters from a simple generator, the same on each run, whose unsigned arithmetic wraps by
  // definition. They compress far less than 50 to 1, so the ratio limit stays out of the case on
  // the total. Two parts of 400 KiB each fit the limit of 512 but make 800 together, over 768.
  const std::string random_ish = [] {
    std::string s;
    for (unsigned x = 1; s.size() < (400u << 10); x = x * 1103515245 + 12345) s += static_cast<char>('a' + (x >> 16) % 26);
    return s;
  }();
  // The large part is one byte over the limit and stored, so its ratio is 1. The run of spaces
  // would pass the part limit as well, at 1 MiB, yet the ratio must be what is reported.
  const struct {
    const char* what;
    std::vector<test_support::ZipEntry> entries;
    const char* detail;
  } cases[] = {
      {"one part too large", {{"big.xml", std::string((512u << 10) + 1, 'x'), true}}, "展開後の大きさが上限 512 KiB を超えます"},
      {"all parts together too large",
       {{"a.xml", random_ish}, {"b.xml", random_ish}},
       "ワークブック全体の展開後の大きさが上限 768 KiB を超えます"},
      {"a zip bomb", {{"bomb.xml", std::string(1 << 20, ' ')}}, "圧縮率が異常に高く、zip 爆弾の疑いがあります"},
  };
  for (const auto& c : cases) {
    const std::string bytes = zip_bytes(c.entries);
    MemorySource source(bytes);
    Archive archive(source, limits);
    // One archive reads all parts of a case, since the total is counted across them. Opening
    // stands inside the call too, so an error counts whether it comes from opening or from
    // reading.
    const WorkbookError e = error_of([&] {
      for (const auto& entry : c.entries) {
        std::optional<PartStream> stream = archive.open(entry.name);
        read_all(*stream);
      }
    });
    EXPECT_EQ(e.kind(), Kind::LimitExceeded) << c.what;
    EXPECT_EQ(e.detail(), c.detail) << c.what;
  }

  // Four empty parts go over the limit of 3 entries without inflating a byte, so the count is
  // checked when the archive is constructed.
  const std::string many = zip_bytes({{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}});
  MemorySource source(many);
  const WorkbookError e = error_of([&] { Archive archive(source, limits); });
  EXPECT_EQ(e.kind(), Kind::LimitExceeded);
  EXPECT_EQ(e.detail(), "部品の数が上限 3 を超えます");
}

// A zip written byte by byte, for what libzip never writes: zip64 records
// for small entries, sizes after the data, names in the code page of DOS,
// and the faults of broken writers. Entries are stored.
struct RawEntry {
  std::string name = {};
  std::string data = {};
  // Written as given to both headers. The cases use bit 0 for encrypted and bit 11 for a UTF-8
  // name; bit 3 is added for a descriptor.
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  bool zip64 = false;         // sizes and offset in the zip64 extra field
  bool descriptor = false;    // sizes and CRC after the data, zero in the local header
  std::uint32_t crc_xor = 0;  // spoils the CRC written
  std::string extra = {};     // more extra fields of the central directory
  std::uint32_t size_delta = 0;    // added to the inflated size in the central directory
  std::uint32_t header_shift = 0;  // added to the local header's offset there
};
struct RawZip {
  std::vector<RawEntry> entries = {};
  // Writes the zip64 end record and its locator, and fills the fields of the ordinary end record
  // with ones.
  bool zip64_end = false;
  std::string comment = {};
  std::uint16_t disk = 0;
  std::int64_t directory_shift = 0;  // added to the directory's offset as written
};

// Zip numbers are stored low byte first. The wider writers below are built on this one, so the
// byte order is settled here alone.
void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8 & 0xff);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
void put64(std::string& out, std::uint64_t v) {
  put32(out, static_cast<std::uint32_t>(v));
  put32(out, static_cast<std::uint32_t>(v >> 32));
}

// The directory is built beside the entries and appended after them, because each of its records
// needs the offset at which its local header was written.
std::string raw_zip(const RawZip& zip) {
  std::string out;
  std::string directory;
  for (const RawEntry& e : zip.entries) {
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()))) ^
        e.crc_xor;
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    const auto size = static_cast<std::uint32_t>(e.data.size());
    // Bit 3, the value 8, tells a reader that the CRC and sizes follow the data, so it has to be
    // set whenever the local header holds zeros for them.
    const std::uint16_t flags = static_cast<std::uint16_t>(e.flags | (e.descriptor ? 8 : 0));
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, flags);
    put16(out, e.method);
    put32(out, 0);
    put32(out, e.descriptor ? 0 : crc);
    put32(out, e.descriptor ? 0 : size);
    put32(out, e.descriptor ? 0 : size);
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    // The local header has no extra field; the extra fields go into the directory alone.
    put16(out, 0);
    out += e.name + e.data;
    if (e.descriptor) {
      put32(out, 0x08074b50);
      put32(out, crc);
      put32(out, size);
      put32(out, size);
    }
    std::string extra;
    if (e.zip64) {
      // Field 0x0001 holds three numbers of 8 bytes, hence the length 24: the inflated size, the
      // compressed size and the offset, in this fixed order.
      put16(extra, 0x0001);
      put16(extra, 24);
      put64(extra, size);
      put64(extra, size);
      put64(extra, offset);
    }
    extra += e.extra;
    put32(directory, 0x02014b50);
    put16(directory, 20);
    put16(directory, 20);
    put16(directory, flags);
    put16(directory, e.method);
    put32(directory, 0);
    put32(directory, crc);
    // A field full of ones sends the reader to the zip64 extra field. The size and offset changes
    // of an entry therefore take effect only when it is not zip64.
    put32(directory, e.zip64 ? 0xffffffff : size);
    put32(directory, e.zip64 ? 0xffffffff : size + e.size_delta);
    put16(directory, static_cast<std::uint32_t>(e.name.size()));
    put16(directory, static_cast<std::uint32_t>(extra.size()));
    put16(directory, 0);
    put16(directory, zip.disk);
    put16(directory, 0);
    put32(directory, 0);
    put32(directory, e.zip64 ? 0xffffffff : offset + e.header_shift);
    directory += e.name + extra;
  }
  const std::uint64_t directory_offset = out.size();
  out += directory;
  const auto count = static_cast<std::uint32_t>(zip.entries.size());
  // A negative shift turns into a large unsigned number, and the sum wraps round to the smaller
  // offset meant.
  const std::uint64_t written_offset = directory_offset + static_cast<std::uint64_t>(zip.directory_shift);
  if (zip.zip64_end) {
    const std::uint64_t record = out.size();
    put32(out, 0x06064b50);
    // The size counts what follows this field: two numbers of 2 bytes, two of 4 and four of 8 make
    // 44.
    put64(out, 44);
    put16(out, 45);
    put16(out, 45);
    put32(out, zip.disk);
    put32(out, zip.disk);
    put64(out, count);
    put64(out, count);
    put64(out, directory.size());
    put64(out, written_offset);
    // The locator holds the position of the zip64 end record. It has to stand directly in front of
    // the ordinary end record, where readers look for it.
    put32(out, 0x07064b50);
    put32(out, 0);
    put64(out, record);
    put32(out, 1);
  }
  put32(out, 0x06054b50);
  put16(out, zip.zip64_end ? 0xffff : zip.disk);
  put16(out, zip.zip64_end ? 0xffff : zip.disk);
  put16(out, zip.zip64_end ? 0xffff : count);
  put16(out, zip.zip64_end ? 0xffff : count);
  put32(out, zip.zip64_end ? 0xffffffff : static_cast<std::uint32_t>(directory.size()));
  put32(out, zip.zip64_end ? 0xffffffff : static_cast<std::uint32_t>(written_offset));
  // The comment comes last, so the end record is not at a fixed distance from the end of the file
  // and has to be searched for.
  put16(out, static_cast<std::uint32_t>(zip.comment.size()));
  return out + zip.comment;
}

// What reading `part` of a raw zip gives: its bytes, or the error's kind
// and detail.
std::string read_raw(const RawZip& zip, const std::string& part) {
  const std::string bytes = raw_zip(zip);
  MemorySource source(bytes);
  const ReadLimits limits;
  try {
    Archive archive(source, limits);
    std::optional<PartStream> stream = archive.open(part);
    if (!stream) return "absent";
    return read_all(*stream);
  } catch (const WorkbookError& e) {
    // Only errors of the container get a label of their own; the rest are labelled as errors of
    // the part.
    return std::string(e.kind() == Kind::NotZip ? "not a zip" : e.kind() == Kind::DamagedArchive ? "archive: " : "part: ") +
           e.detail();
  }
}

TEST(Archive, ReadsWhatWritersWriteAndNamesWhatIsBroken) {
  const RawEntry plain{"xl/workbook.xml", "<w/>"};
  // The signature and 18 more bytes are as long as a real end record. Its comment length reads
  // 0x7f7f, or 32639 bytes, which do not follow, so a search from the back has to pass over it and
  // find the real one.
  const std::string fake_end = [] {
    std::string end;
    put32(end, 0x06054b50);
    return end + std::string(18, '\x7f');
  }();
  // The Unicode name extra field: version 1, the CRC of the name written, the name.
  const auto unicode_name = [](const std::string& written, const std::string& utf8) {
    std::string field;
    put16(field, 0x7075);
    // The length counts 1 byte of version, 4 of CRC and the name itself.
    put16(field, static_cast<std::uint32_t>(5 + utf8.size()));
    field += '\x01';
    put32(field, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(written.data()),
                                                  static_cast<uInt>(written.size()))));
    return field + utf8;
  };
  // Fields left out keep their defaults, so each row shows only what sets it apart. An entry with
  // no bytes reads as empty even with a wrong CRC, method, size or offset. A directory offset that
  // is 1000 too large is damage, while one that is 4 too small finds no directory there and is no
  // zip at all.
  const struct {
    const char* what;
    RawZip zip;
    std::string part;
    std::string read;
  } cases[] = {
      {"plain", {{plain}}, "xl/workbook.xml", "<w/>"},
      {"zip64 entry and end", {{{"a.xml", "<a/>", 0, 0, true}}, true}, "a.xml", "<a/>"},
      {"sizes after the data", {{{"a.xml", "<a/>", 0, 0, false, true}}}, "a.xml", "<a/>"},
      {"an end record in the comment", {{plain}, false, "note " + fake_end}, "xl/workbook.xml", "<w/>"},
      {"a name in code page 437", {{{"d\x82j\x85.xml", "<a/>"}}}, "d\xc3\xa9j\xc3\xa0.xml", "<a/>"},
      {"a name that is UTF-8 unmarked", {{{"\xe8\xa1\xa8.xml", "<a/>"}}}, "\xe8\xa1\xa8.xml", "<a/>"},
      {"the Unicode name field",
       {{{"old.xml", "<a/>", 0, 0, false, false, 0, unicode_name("old.xml", "\xe6\x96\xb0.xml")}}},
       "\xe6\x96\xb0.xml",
       "<a/>"},
      {"a NUL in a name", {{{std::string("a\0b.xml", 7), "<a/>"}}}, "a b.xml", "<a/>"},
      {"no bytes, whatever the CRC", {{{"a.xml", "", 0, 0, false, false, 1}}}, "a.xml", ""},
      {"no bytes, whatever the method", {{{"a.xml", "", 0, 12}}}, "a.xml", ""},
      {"no bytes, whatever the header and size",
       {{{"a.xml", "", 0, 0, false, false, 0, "", 46, 0xfffff}}},
       "a.xml",
       ""},
      {"no entries", {}, "a.xml", "absent"},
      {"not UTF-8 though marked", {{{"\x82.xml", "<a/>", 1u << 11}}}, "a.xml", "archive: zip の目録と中身が食い違っています"},
      {"the directory past its end", {{plain}, false, "", 0, 1000}, "xl/workbook.xml",
       "archive: zip の目録と中身が食い違っています"},
      {"the directory elsewhere", {{plain}, false, "", 0, -4}, "xl/workbook.xml", "not a zip"},
      {"on two disks", {{plain}, false, "", 1}, "xl/workbook.xml", "archive: 複数に分割された zip です"},
      {"encrypted", {{{"a.xml", "<a/>", 1}}}, "a.xml", "part: zip の中身が暗号化されています"},
      {"compressed otherwise", {{{"a.xml", "<a/>", 0, 12}}}, "a.xml", "part: 対応していない圧縮方式です"},
      {"a wrong CRC", {{{"a.xml", "<a/>", 0, 0, false, false, 1}}}, "a.xml", "part: CRC が一致しません"},
      {"stored, of two sizes", {{{"a.xml", "<a/>", 0, 0, false, false, 0, "", 1}}}, "a.xml",
       "part: zip の目録と中身が食い違っています"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_raw(c.zip, c.part), c.read) << c.what;
}

}  // namespace
}  // namespace hakohige

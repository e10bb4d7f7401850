// The zip container: entries found the way real files name them, absent
// entries told from damaged archives, and inflating bounded.
#include "workbook/package/archive.h"

#include <gtest/gtest.h>

#include "workbook/workbook_error.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::zip_bytes;
using Kind = WorkbookError::Kind;

std::string read_all(PartStream& stream) {
  std::string out;
  char buffer[4096];
  while (const std::size_t n = stream.read(buffer)) out.append(buffer, n);
  return out;
}

// Runs `f` and returns the WorkbookError it throws.
template <typename F>
WorkbookError error_of(F&& f) {
  try {
    f();
  } catch (const WorkbookError& e) {
    return e;
  }
  ADD_FAILURE() << "no WorkbookError";
  return WorkbookError(Kind::DamagedArchive);
}

TEST(Archive, FindsPartsWhateverTheirCaseOrSeparator) {
  const std::string bytes = zip_bytes({{"XL\\Workbook.xml", "<w/>"}, {"xl/SharedStrings.xml", "<s/>", true}, {"xl/", ""}});
  MemorySource source(bytes);
  const ReadLimits limits;
  Archive archive(source, limits);
  EXPECT_TRUE(archive.contains("xl/workbook.xml"));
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
  const WorkbookError e = error_of([&] { Archive archive(source, limits); });
  EXPECT_EQ(e.kind(), Kind::DamagedArchive);
  EXPECT_EQ(e.detail(), "同じ名前の部品「xl/Workbook.xml」が 2 つあります");
}

TEST(Archive, TellsDamageInsideAnEntry) {
  std::string bytes = zip_bytes({{"xl/workbook.xml", std::string(5000, 'a') + "<workbook/>"}});
  // The compressed data follows the 30-byte local header, the name and the extra field.
  const auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]) + 256u * static_cast<unsigned char>(bytes[at + 1]); };
  const std::size_t data = 30 + u16(26) + u16(28);
  bytes[data + 2] = static_cast<char>(bytes[data + 2] ^ 0x55);
  MemorySource source(bytes);
  const ReadLimits limits;
  Archive archive(source, limits);
  std::optional<PartStream> stream = archive.open("xl/workbook.xml");
  ASSERT_TRUE(stream);
  const WorkbookError e = error_of([&] { read_all(*stream); });
  EXPECT_EQ(e.kind(), Kind::DamagedPart);
  EXPECT_EQ(e.part(), "xl/workbook.xml");
  EXPECT_TRUE(e.detail() == "圧縮データが壊れています" || e.detail() == "CRC が一致しません") << e.detail();
}

TEST(Archive, BoundsWhatItInflates) {
  ReadLimits limits;
  limits.max_part_bytes = 512u << 10;
  limits.max_total_bytes = 768u << 10;
  limits.ratio_grace_bytes = 256u << 10;
  limits.max_ratio = 50;
  limits.max_entries = 3;

  const std::string random_ish = [] {
    std::string s;
    for (unsigned x = 1; s.size() < (400u << 10); x = x * 1103515245 + 12345) s += static_cast<char>('a' + (x >> 16) % 26);
    return s;
  }();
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
    const WorkbookError e = error_of([&] {
      for (const auto& entry : c.entries) {
        std::optional<PartStream> stream = archive.open(entry.name);
        read_all(*stream);
      }
    });
    EXPECT_EQ(e.kind(), Kind::LimitExceeded) << c.what;
    EXPECT_EQ(e.detail(), c.detail) << c.what;
  }

  const std::string many = zip_bytes({{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}});
  MemorySource source(many);
  const WorkbookError e = error_of([&] { Archive archive(source, limits); });
  EXPECT_EQ(e.kind(), Kind::LimitExceeded);
  EXPECT_EQ(e.detail(), "部品の数が上限 3 を超えます");
}

}  // namespace
}  // namespace hakohige

// The shared-strings table is read lazily, only as far as it is needed.
#include "workbook/xlsx/shared_strings.h"

#include <gtest/gtest.h>

#include "workbook/workbook_error.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

// Builds small zip archives in memory and asks the shared-strings table for items by index,
// checking which text comes back and which error is thrown. Each test sets up a source, then an
// archive over it, a text budget and the table, in that order, since each is built from the ones
// before. Reading is driven by the index passed to at(), so the tests choose indexes that stop
// before or run into the faulty place.
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

TEST(SharedStrings, ParsesOnlyAsFarAsAsked) {
  // Far more than one chunk of good items, then a broken one.
  std::string items;
  // An item takes at least 18 bytes, so 512 KiB holds fewer than 30,000 of them.
  for (int i = 0; items.size() < (512u << 10); ++i) items += "<si><t>s" + std::to_string(i) + "</t></si>";
  const std::string xml = std::string("<sst xmlns='") + kMain + "'>" + items + "<si><t>broken</si></sst>";
  const std::string bytes = test_support::zip_bytes({{"xl/sharedStrings.xml", xml}});
  MemorySource source(bytes);
  const ReadLimits limits;
  Archive archive(source, limits);
  TextBudget budget(limits.max_text_bytes);
  SharedStrings strings(archive, "xl/sharedStrings.xml", limits, budget);

  // A null here must end the test, because the next line dereferences the result.
  ASSERT_NE(strings.at(2), nullptr);
  EXPECT_EQ(*strings.at(2), "s2");
  EXPECT_EQ(*strings.at(0), "s0");
  try {
    // This index lies past every item, so the search has to run on into the broken one.
    strings.at(1000000);
    ADD_FAILURE();
  } catch (const WorkbookError& e) {
    EXPECT_EQ(e.kind(), WorkbookError::Kind::DamagedPart);
    EXPECT_EQ(e.part(), "xl/sharedStrings.xml");
  }
  EXPECT_EQ(*strings.at(1), "s1");  // what was read stays usable
}

TEST(SharedStrings, BoundsCountAndLength) {
  ReadLimits limits;
  limits.max_shared_strings = 3;
  limits.max_string_bytes = 10;
  const struct {
    const char* items;
    const char* detail;
  } cases[] = {
      {"<si><t>1</t></si><si><t>2</t></si><si><t>3</t></si><si><t>4</t></si>", "共有文字列の数が上限 3 を超えます"},
      {"<si><r><t>123456</t></r><r><t>789012</t></r></si>", "共有文字列が 10 バイト を超えます"},
  };
  for (const auto& c : cases) {
    const std::string bytes = test_support::zip_bytes({{"s.xml", std::string("<sst xmlns='") + kMain + "'>" + c.items + "</sst>"}});
    MemorySource source(bytes);
    Archive archive(source, limits);
    TextBudget budget(limits.max_text_bytes);
    SharedStrings strings(archive, "s.xml", limits, budget);
    try {
      strings.at(2);
      strings.at(3);
      ADD_FAILURE() << c.items;
    } catch (const WorkbookError& e) {
      EXPECT_EQ(e.kind(), WorkbookError::Kind::LimitExceeded);
      EXPECT_EQ(e.detail(), c.detail);
    }
  }
}

TEST(SharedStrings, MissingTableIsAnErrorOnlyWhenUsed) {
  const std::string bytes = test_support::zip_bytes({{"xl/workbook.xml", "<workbook/>"}});
  MemorySource source(bytes);
  const ReadLimits limits;
  Archive archive(source, limits);
  TextBudget budget(limits.max_text_bytes);
  SharedStrings none(archive, "", limits, budget);
  EXPECT_EQ(none.at(0), nullptr);
  // Built outside the try: the missing part may only be reported by at().
  SharedStrings absent(archive, "xl/sharedStrings.xml", limits, budget);
  try {
    absent.at(0);
    ADD_FAILURE();
  } catch (const WorkbookError& e) {
    EXPECT_EQ(e.kind(), WorkbookError::Kind::MissingPart);
    EXPECT_EQ(e.part(), "xl/sharedStrings.xml");
  }
}

}  // namespace
}  // namespace hakohige

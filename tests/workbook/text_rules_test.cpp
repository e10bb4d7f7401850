// The small rules the reader applies to names and texts of a workbook.
#include <gtest/gtest.h>

#include <cmath>

#include "workbook/cell_reference.h"
#include "workbook/xlsx/escaped_text.h"
#include "workbook/iso_date.h"
#include "workbook/name_match.h"
#include "workbook/package/part_name.h"

namespace hakohige {
namespace {

TEST(EscapedText, DecodesUtf16CodeUnits) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"a_x000D_b", "a\rb"},
      {"_x0041__x0042_", "AB"},
      {"_x00e9_", "é"},                 // lower-case hex
      {"_x005F_x0041_", "_x0041_"},     // an escaped underscore stops the next escape
      {"_x005F_", "_"},
      {"_xD83D__xDE00_", "😀"},         // a surrogate pair
      {"_xD83D_x", "\xEF\xBF\xBD" "x"},  // a lone surrogate
      {"_x41_", "_x41_"},               // not four digits
      {"_x00GG_", "_x00GG_"},
      {"snake_case_x", "snake_case_x"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_escapes(c.in), c.out) << c.in;
}

TEST(NameMatch, IgnoresCaseButNotWidthOrKana) {
  EXPECT_TRUE(equal_ignoring_case("Sheet1", "SHEET1"));
  EXPECT_TRUE(equal_ignoring_case("Ｄａｔａ", "ＤＡＴＡ"));
  EXPECT_TRUE(equal_ignoring_case("Äpfel", "äPFEL"));
  EXPECT_TRUE(equal_ignoring_case("Данные", "ДАННЫЕ"));
  EXPECT_FALSE(equal_ignoring_case("データ１", "データ1"));  // full-width digit is another character
  EXPECT_FALSE(equal_ignoring_case("さんぷる", "サンプル"));
  EXPECT_FALSE(equal_ignoring_case("Sheet1", "Sheet"));
  EXPECT_FALSE(equal_ignoring_case("\xE3\x83", "\xE3\x82"));  // cut UTF-8 compares byte by byte
}

TEST(NameMatch, FoldsFullAndHalfWidthForms) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"データ１", "データ1", true},
      {"ＤＡＴＡ（２）", "data(2)", true},
      {"１組　男子", "1組 男子", true},
      {"ﾃﾞｰﾀ", "データ", true},        // voiced mark joined to its kana
      {"ﾊﾟﾝﾀﾞ", "パンダ", true},
      {"ｳﾞｨｵﾗ", "ヴィオラ", true},
      {"ｱﾞ", "ア゛", true},            // no voiced form: the mark stays a mark
      {"ﾃﾞｰﾀ", "テータ", false},
      {"データ１", "データ2", false},
      {"さんぷる", "サンプル", false},  // hiragana is not katakana
      {"データ", "データ１", false},
  };
  for (const auto& c : cases) EXPECT_EQ(equal_ignoring_width(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(NameMatch, ExactNameWinsOverCaseInsensitiveOneOverWidthFoldedOne) {
  const std::vector<std::string> names = {"data", "Data", "ｄａｔａ１", "データ１"};
  const auto at = [&](std::string_view wanted) {
    return find_name(names.size(), [&](std::size_t i) -> std::string_view { return names[i]; }, wanted);
  };
  EXPECT_EQ(at("Data"), 1u);
  EXPECT_EQ(at("DATA"), 0u);
  EXPECT_EQ(at("Ｄａｔａ１"), 2u);  // ignoring case, before ignoring width
  EXPECT_EQ(at("DATA1"), 2u);
  EXPECT_EQ(at("データ1"), 3u);
  EXPECT_EQ(at("Daten"), std::nullopt);
}

TEST(PartName, ResolvesRelationshipTargets) {
  const struct {
    const char* source;
    const char* target;
    const char* part;
  } cases[] = {
      {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "../customXml/item1.xml", "customXml/item1.xml"},
      {"xl/workbook.xml", "./worksheets/./sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "worksheets\\sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "worksheets/my%20sheet.xml", "xl/worksheets/my sheet.xml"},
      {"xl/workbook.xml", "worksheets/sheet1.xml#A1", "xl/worksheets/sheet1.xml"},
      {"", "xl/workbook.xml", "xl/workbook.xml"},
      {"workbook.xml", "sheet.xml", "sheet.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_target(c.source, c.target), c.part) << c.source << " + " << c.target;
}

TEST(PartName, ComparesWithoutCaseAndWithEitherSlash) {
  EXPECT_EQ(part_key("/XL\\Worksheets\\Sheet1.xml"), "xl/worksheets/sheet1.xml");
  EXPECT_EQ(part_key("xl/SharedStrings.xml"), part_key("xl/sharedStrings.xml"));
  EXPECT_EQ(relationships_part("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(relationships_part(""), "_rels/.rels");
  EXPECT_EQ(relationships_part("workbook.xml"), "_rels/workbook.xml.rels");
}

TEST(CellReference, ParsesWithinXfd1048576) {
  EXPECT_EQ(parse_cell_reference("A1"), (CellPosition{1, 1}));
  EXPECT_EQ(parse_cell_reference("C7"), (CellPosition{7, 3}));
  EXPECT_EQ(parse_cell_reference("M501"), (CellPosition{501, 13}));
  EXPECT_EQ(parse_cell_reference("aa10"), (CellPosition{10, 27}));
  EXPECT_EQ(parse_cell_reference("XFD1048576"), (CellPosition{1048576, 16384}));
  for (const char* bad : {"", "A", "1", "A0", "A01", "XFE1", "A1048577", "AAAA1", "A1B", "$A$1", "A-1"}) {
    EXPECT_EQ(parse_cell_reference(bad), std::nullopt) << bad;
  }
  for (const auto& [row, column, name] :
       {std::tuple{1, 1, "A1"}, {7, 3, "C7"}, {1, 26, "Z1"}, {2, 27, "AA2"}, {1048576, 16384, "XFD1048576"}}) {
    EXPECT_EQ(cell_name(row, column), name);
  }
}

TEST(IsoDate, GivesTheSerialNumberASpreadsheetShows) {
  const struct {
    const char* text;
    bool date1904;
    double serial;
  } cases[] = {
      {"1900-01-01", false, 1},
      {"1900-02-28", false, 59},
      {"1900-03-01", false, 61},  // after the 29 February 1900 that never was
      {"2024-04-01", false, 45383},
      {"2024-04-01T12:00:00Z", false, 45383.5},
      {"2024-04-01T06:00:00.5+09:00", false, 45383.25 + 0.5 / 86400},
      {"T18:00:00", false, 0.75},
      {"12:00", false, 0.5},
      {"1904-01-02", true, 1},
      {"2024-04-01", true, 45383 - 1462},
  };
  for (const auto& c : cases) {
    const std::optional<double> serial = iso_date_serial(c.text, c.date1904);
    ASSERT_TRUE(serial.has_value()) << c.text;
    EXPECT_NEAR(*serial, c.serial, 1e-9) << c.text;
  }
  for (const char* bad : {"", "2024-02-30", "2023-02-29", "2024-4-1", "2024-04-01T25:00", "2024-04-01 junk", "abc"}) {
    EXPECT_EQ(iso_date_serial(bad, false), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace hakohige

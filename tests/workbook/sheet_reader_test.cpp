// The pull reader of a worksheet part: positions, the window, and stopping
// at the first row below it.
#include "workbook/sheet_reader.h"

#include <gtest/gtest.h>

#include "workbook/workbook_error.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using Kind = WorkbookError::Kind;

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

std::string worksheet(const std::string& sheet_data, const std::string& before = "") {
  return std::string("<worksheet xmlns='") + kMain + "'>" + before + "<sheetData>" + sheet_data +
         "</sheetData></worksheet>";
}

// "B2=v" for each cell read: its position and <v> or <is> text.
std::string positions(const std::string& xml, int max_row, int max_column, const ReadLimits& limits = {},
                      bool stored = false) {
  const std::string bytes = test_support::zip_bytes({{"sheet.xml", xml, stored}});
  MemorySource source(bytes);
  Archive archive(source, limits);
  std::optional<PartStream> stream = archive.open("sheet.xml");
  SheetReader reader(*stream, max_row, max_column, limits);
  std::string out;
  while (const RawCell* cell = reader.next()) {
    if (!out.empty()) out += ' ';
    out += cell_name(cell->position.row, cell->position.column) + "=" + cell->value + cell->inline_text;
  }
  return out;
}

TEST(SheetReader, PlacesCellsWithoutReferencesAfterTheLastOne) {
  const std::string xml = worksheet(
      "<row><c><v>1</v></c><c><v>2</v></c></row>"         // row 1, no r anywhere
      "<row r='4'><c r='C4'><v>3</v></c><c><v>4</v></c></row>"
      "<row><c><v>5</v></c></row>"                         // row 5
      "<row r='7'><c r='B7'/><c><v>6</v></c></row>");
  EXPECT_EQ(positions(xml, 501, 13), "A1=1 B1=2 C4=3 D4=4 A5=5 B7= C7=6");
}

TEST(SheetReader, ReadsOnlyTheWindowAndIgnoresTheDimension) {
  const std::string xml = worksheet(
      "<row r='1'><c r='A1'><v>1</v></c><c r='M1'><v>2</v></c><c r='N1'><v>3</v></c><c r='XFD1'><v>4</v></c></row>"
      "<row r='9'><c r='B9'><v>5</v></c></row>"
      "<row r='10'><c r='B10'><v>6</v></c></row>",
      "<dimension ref='A1:A1'/>");
  EXPECT_EQ(positions(xml, 9, 13), "A1=1 M1=2 B9=5");
}

TEST(SheetReader, NeverParsesBelowTheWindow) {
  // Garbage below row 3 would be an XML error, if it were parsed.
  const std::string xml = worksheet("<row r='2'><c r='A2'><v>1</v></c></row><row r='4'><c r='A4'>&bogus;<<<</c>");
  EXPECT_EQ(positions(xml, 3, 13), "A2=1");
}

TEST(SheetReader, StopsInflatingOnceTheWindowIsRead) {
  std::string rows;
  for (int r = 1; r <= 501; ++r) rows += "<row r='" + std::to_string(r) + "'><c r='B" + std::to_string(r) + "'><v>1</v></c></row>";
  std::string below;
  for (int r = 502; below.size() < (8u << 20); ++r) below += "<row r='" + std::to_string(r) + "'><c><v>" + std::to_string(r) + "</v></c></row>";
  ReadLimits limits;
  limits.max_part_bytes = 1u << 20;  // the whole part would exceed this
  const std::string cells = positions(worksheet(rows + below), 501, 13, limits);
  EXPECT_EQ(cells.substr(cells.rfind(' ') + 1), "B501=1");
}

TEST(SheetReader, JoinsInlineRunsWithoutTheirReading) {
  const std::string xml = worksheet(
      "<row r='1'><c r='A1' t='inlineStr'><is><r><t>東京</t></r><r><rPr><b/></rPr><t>都</t></r>"
      "<rPh sb='0' eb='2'><t>トウキョウ</t></rPh><phoneticPr fontId='1'/></is></c>"
      "<c r='B1' t='inlineStr'><is><t xml:space='preserve'> a </t></is></c>"
      "<c r='C1'><f>1+1</f><v>2</v></c></row>");
  EXPECT_EQ(positions(xml, 501, 13), "A1=東京都 B1= a  C1=2");
}

TEST(SheetReader, ReportsReferencesBeyondTheLargestSheet) {
  const struct {
    std::string rows;
    const char* detail;
  } cases[] = {
      {"<row r='0'/>", "行番号「0」が正しくないか、XFD1048576 を超えています"},
      {"<row r='1048577'/>", "行番号「1048577」が正しくないか、XFD1048576 を超えています"},
      {"<row r='1'><c r='XFE1'/></row>", "セル参照「XFE1」が正しくないか、XFD1048576 を超えています"},
      {"<row r='1'><c r='A1B'/></row>", "セル参照「A1B」が正しくないか、XFD1048576 を超えています"},
      {"<row r='1'><c r='XFD1'/><c/></row>", "セル参照「XFE1」が正しくないか、XFD1048576 を超えています"},
  };
  for (const auto& c : cases) {
    try {
      positions(worksheet(c.rows), 501, 13);
      ADD_FAILURE() << c.rows;
    } catch (const WorkbookError& e) {
      EXPECT_EQ(e.kind(), Kind::DamagedPart);
      EXPECT_EQ(e.part(), "sheet.xml");
      EXPECT_EQ(e.detail(), c.detail);
    }
  }
}

TEST(SheetReader, BoundsTheTextOfOneCell) {
  ReadLimits limits;
  limits.max_string_bytes = 1000;
  const std::string xml = worksheet("<row r='1'><c r='A1' t='str'><v>" + std::string(1001, 'x') + "</v></c></row>");
  try {
    positions(xml, 501, 13, limits);
    ADD_FAILURE();
  } catch (const WorkbookError& e) {
    EXPECT_EQ(e.kind(), Kind::LimitExceeded);
    EXPECT_EQ(e.detail(), "セルの文字列が長すぎます");
  }
}

}  // namespace
}  // namespace hakohige

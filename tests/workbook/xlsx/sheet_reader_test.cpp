// The pull reader of a worksheet part: positions, the window, and stopping
// at the first row below it.
#include "workbook/xlsx/sheet_reader.h"

#include <gtest/gtest.h>

#include "workbook/workbook_error.h"
#include "workbook/xlsx/plain_cell.h"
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
  TextBudget budget(limits.max_text_bytes);
  SheetReader reader(*stream, max_row, max_column, limits, budget);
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

// Cells right of the window are passed over unparsed when their markup is
// plain; whatever is not plain is parsed, so the cells read, the columns of
// cells without r and the faults reported are those of a full parse.
TEST(SheetReader, PassesOverCellsRightOfTheWindowAsIfParsed) {
  std::string wide;  // enough cells right of the window to fill chunks
  for (int c = 0; c < 20000; ++c) wide += "<c r='Z1'><v>7</v></c>";
  const struct {
    const char* what;
    std::string row;
    const char* cells;
  } cases[] = {
      {"many", "<c r='B1'><v>1</v></c>" + wide + "<c r='Z1'/><c r='C1'><v>2</v></c>", "B1=1 C1=2"},
      {"back into the window", "<c r='N1'><v>1</v></c><c r='O1'><v>2</v></c><c r='A1'><v>3</v></c>", "A1=3"},
      {"without r after them", "<c r='N1'/><c r='XFC1'><v>1</v></c><c><v>2</v></c><c r='B1'><v>3</v></c>", "B1=3"},
      {"a comment and a reference", "<c r='N1'/><c r='O1'><!-- <c r='A1'><v>9</v></c> --></c>"
       "<c r='P1'><v>&amp;</v></c><c r='Q1'><is><t><![CDATA[x]]></t></is></c><c r='D1'><v>4</v></c>", "D1=4"},
      {"another namespace", "<c r='N1'/><x:c xmlns:x='urn:other' r='B1'><v>5</v></x:c><c r='E1'><v>6</v></c>",
       "E1=6"},
      {"prefixed", "<c r='N1'/><c r='O1' xml:space='preserve'><v>1</v></c><c r='F1'><v>7</v></c>", "F1=7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(positions(worksheet("<row r='1'>" + c.row + "</row>"), 501, 13), c.cells) << c.what;
  }
  // Lines passed over still count in the line a fault names.
  const std::string multiline = worksheet("<row r='1'><c r='N1'/><c r='O1'>\n<v>1</v>\n</c>\n<c r='A1'><v>1</v></c>\n<bad></row>");
  try {
    positions(multiline, 501, 13);
    FAIL() << "no error";
  } catch (const WorkbookError& e) {
    EXPECT_EQ(e.detail(), "XML の開始タグと終了タグが対応していません、5 行目");
  }
}

// Once a row was read whole and every row and cell so far came in order,
// the rest of a row after a cell right of the window is passed over as one,
// up to the row's end tag, whatever it holds.
TEST(SheetReader, PassesOverTheRestOfARowRightOfTheWindow) {
  std::string wide;  // more than a chunk
  while (wide.size() < (200u << 10)) wide += "<c r='Z2'><v>7</v></c>";
  std::string first = "<row r='1'><c r='B1'><v>1</v></c>";  // past the bytes that expat reads first
  for (int c = 14; first.size() < (4u << 10); ++c) first += "<c r='" + cell_name(1, c) + "'><v>0</v></c>";
  first += "</row>";
  const std::string third = "<row r='3'><c r='C3'><v>3</v></c></row>";
  const auto sheet = [&](const std::string& rest, const std::string& end = "</row>") {
    return worksheet(first + "<row r='2'><c r='B2'><v>2</v></c><c r='N2'/>" + rest + end + third);
  };
  const struct {
    const char* what;
    std::string xml;
    const char* cells;
  } cases[] = {
      {"plain", sheet(wide), "B1=1 B2=2 C3=3"},
      {"white space in the end tag", sheet(wide, "</row \n>"), "B1=1 B2=2 C3=3"},
      {"prefixed", "<x:worksheet xmlns:x='" + std::string(kMain) + "'><x:sheetData>"
       "<x:row r='1'><x:c r='B1'><x:v>1</x:v></x:c></x:row><x:row r='2'><x:c r='N2'/><x:c r='O2'><row></row></x:c>" +
       wide + "</x:row><x:row r='3'><x:c r='C3'><x:v>3</x:v></x:c></x:row></x:sheetData></x:worksheet>",
       "B1=1 C3=3"},
      {"a comment", sheet(wide + "<!-- </row><row r='2'><c r='C2'><v>9</v></c> -->"), "B1=1 B2=2 C3=3"},
      {"CDATA", sheet("<c r='O2' t='inlineStr'><is><t><![CDATA[</row><c r='C2'><v>9</v></c>]]></t></is></c>"),
       "B1=1 B2=2 C3=3"},
      {"an instruction", sheet("<?pi </row><c r='C2'><v>9</v></c>?>" + wide), "B1=1 B2=2 C3=3"},
      {"a row inside", sheet("<c r='O2'><row><c r='A2'><v>9</v></c></row><row/></c>"), "B1=1 B2=2 C3=3"},
      // What the shortcut costs: a cell that goes back is not seen.
      {"back into the window", sheet("<c r='A2'><v>9</v></c>"), "B1=1 B2=2 C3=3"},
      // What shows the sheet out of order keeps every row read whole.
      {"the first row", worksheet("<row r='1'><c r='N1'/>" + wide + "<c r='A1'><v>1</v></c></row>" + third),
       "A1=1 C3=3"},
      {"cells out of order",
       worksheet("<row r='1'><c r='C1'/><c r='B1'/></row><row r='2'><c r='N2'/>" + wide + "<c r='A2'><v>9</v></c></row>" +
                 third),
       "C1= B1= A2=9 C3=3"},
      {"rows out of order", worksheet(first + third + "<row r='2'><c r='N2'/><c r='A2'><v>9</v></c></row>"),
       "B1=1 C3=3 A2=9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(positions(c.xml, 501, 13), c.cells) << c.what;
  }
  // The end tag, or a comment holding one, wherever the first chunk ends.
  const std::string cell = "<c r='Z2'><v>7</v></c>";
  const std::string o2_around = "<c r='O2'><v></v></c>";
  const std::size_t start = worksheet(first + "<row r='2'><c r='N2'/>").find("</sheetData>");
  for (std::size_t at = (64u << 10) - 24; at < (64u << 10); ++at) {
    const std::size_t cells = (at - start - o2_around.size() - 1) / cell.size();
    std::string row;
    for (std::size_t i = 0; i < cells; ++i) row += cell;
    row += "<c r='O2'><v>" + std::string(at - start - o2_around.size() - cells * cell.size(), '1') + "</v></c>";
    const std::string xml = worksheet(first + "<row r='2'><c r='N2'/>" + row + "<!-- </row> --></row>" + third);
    ASSERT_EQ(xml.find("<!--"), at);
    EXPECT_EQ(positions(xml, 501, 13), "B1=1 C3=3") << at;
  }
  // Line ends passed over count in the line a fault names.
  try {
    positions(sheet("\n<c r='O2'>\r\n<v>1</v>\r</c>\n" + wide, "</row>\n<row r='3'><bad></row>"), 501, 13);
    FAIL() << "no error";
  } catch (const WorkbookError& e) {
    EXPECT_EQ(e.detail(), "XML の開始タグと終了タグが対応していません、6 行目");
  }
}

TEST(SheetReader, NeverParsesBelowTheWindow) {
  // Garbage below row 3 would be an XML error, if it were parsed.
  const std::string xml = worksheet("<row r='2'><c r='A2'><v>1</v></c></row><row r='4'><c r='A4'>&bogus;<<<</c>");
  EXPECT_EQ(positions(xml, 3, 13), "A2=1");
}

// Rows are taken wherever they stand; only a sheet whose rows came in
// ascending order, with one of the window among them, ends at the first
// row below the window (after the rest of the chunk at hand).
TEST(SheetReader, TakesRowsOfTheWindowWhereverTheyStand) {
  const auto row = [](int r, int v) {
    const std::string n = std::to_string(r);
    return "<row r='" + n + "'><c r='B" + n + "'><v>" + std::to_string(v) + "</v></c></row>";
  };
  std::string far_below;  // more than a chunk, so that what follows is not at hand
  for (int r = 700; far_below.size() < (256u << 10); ++r) far_below += row(r, 0);
  const struct {
    const char* what;
    std::string rows;
    const char* cells;
  } cases[] = {
      {"a row below first", row(600, 9) + row(1, 1) + row(2, 2) + row(4, 4), "B1=1 B2=2 B4=4"},
      {"out of order above", row(1, 1) + row(3, 3) + row(2, 2) + row(600, 9) + far_below + row(4, 4), "B1=1 B3=3 B2=2 B4=4"},
      {"back within the chunk", row(1, 1) + row(2, 2) + row(502, 9) + row(3, 3), "B1=1 B2=2 B3=3"},
      {"back after a long way", row(1, 1) + row(2, 2) + row(502, 9) + far_below + row(3, 3), "B1=1 B2=2"},
      {"a cell below in a row above", "<row r='1'><c r='B1'><v>1</v></c><c r='B900'><v>9</v></c></row>" + row(2, 2), "B1=1 B2=2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(positions(worksheet(c.rows), 501, 13), c.cells) << c.what;
  }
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

// What read_plain_cell takes from its bytes, and what it leaves to the
// parser: only markup it reads exactly as the parser would.
TEST(SheetReader, ReadsPlainCellsFromTheirBytes) {
  const struct {
    const char* markup;
    std::size_t bytes;  // 0: left to the parser
    const char* read;   // r, t, then <f>, <v> and <is> as "f:", "v:", "i:" and their texts
  } cases[] = {
      {"<c r='B2' s='1' t='s'><v>3</v></c><c>", 34, "B2 s v:3"},
      {"<c r=\"C2\" t=\"inlineStr\"><is><t>a b</t></is></c>", 47, "C2 inlineStr i:a b"},
      {"<c r='D2'><f t='shared' ref='D2:D9' si='0'>SUM(A1:B2)*2</f><v>1.5</v></c>", 73, "D2 f:SUM(A1:B2)*2 v:1.5"},
      {"<c r='E2' ><f/><v/></c>", 23, "E2 f: v:"},
      {"<c/>", 4, ""},
      {"<c><is><t/></is></c>", 20, "i:"},
      {"<c r='F2'><v>1</v><v>2</v></c>", 0, ""},       // which <v> counts is the handler's to say
      {"<c r='G2'><f>A1&amp;B1</f><v>ab</v></c>", 0, ""},  // a reference
      {"<c r='H2'><is><t>a\nb</t></is></c>", 0, ""},        // a line end
      {"<c r='I2'><v>]]></v></c>", 0, ""},
      {"<c r='J2'><v>\xc3\xa9</v></c>", 0, ""},           // not ASCII
      {"<c r='K2' r='K3'/>", 0, ""},
      {"<c r='L2' xml:space='preserve'><v>1</v></c>", 0, ""},
      {"<c r='M2' xmlns='urn:x'/>", 0, ""},
      {"<c r='N2't='s'/>", 0, ""},
      {"<c r='O2'\n/>", 0, ""},
      {"<c r='P2'><v>1</v>", 0, ""},  // cut off
      {"<c r='Q2'><v>1</v><extLst/></c>", 0, ""},
      {"<col min='1'/>", 0, ""},
      {"<c r='R2'><is><r><t>x</t></r></is></c>", 0, ""},
  };
  for (const auto& c : cases) {
    const PlainCell cell = read_plain_cell(c.markup, 8);
    EXPECT_EQ(cell.bytes, c.bytes) << c.markup;
    if (cell.bytes == 0) continue;
    std::string read;
    const auto add = [&](std::string_view part) { (read += read.empty() ? "" : " ") += part; };
    if (cell.r) add(*cell.r);
    if (cell.t) add(*cell.t);
    if (cell.has_formula) add("f:" + std::string(cell.formula));
    if (cell.has_value) add("v:" + std::string(cell.value));
    if (cell.has_inline) add("i:" + std::string(cell.inline_text));
    EXPECT_EQ(read, c.read) << c.markup;
  }
  EXPECT_EQ(read_plain_cell("<c><is><t>x</t></is></c>", 2).bytes, 0u);
}

// Cells after the first few KiB are read from their bytes wherever they are
// plain: what is read, and the faults, are those of the same cells parsed.
TEST(SheetReader, ReadsPlainCellsAsIfParsed) {
  std::string padding;  // the first cells, parsed; the rest of the chunk is read in place
  while (padding.size() < (4u << 10)) padding += "<c r='A1'><v>0</v></c>";
  ReadLimits limits;
  limits.max_string_bytes = 1000;
  const std::string rows[] = {
      "<row r='2'><c r='A2' s='1' t='s'><v>3</v></c><c t='inlineStr'><is><t>a b</t></is></c>"
      "<c r='C2'><f>1+1</f><v>2</v></c><c r='D2'><v/></c><c/><c r='F2'><v>1</v><v>2</v></c>"
      "<c r='G2'><v>&amp;</v></c><c r='N2'><v>9</v></c><c><v>9</v></c><c r='H2' t='e'><v>#N/A</v></c></row>",
      "<row r='2'><c r='A2' t='str'><v>" + std::string(1001, 'x') + "</v></c></row>",
      "<row r='2'><c r='A1B'><v>1</v></c></row>",
      "<row r='2'><c r='A2'><v>1</v></c><c r='B2'><v>2</v></row>",
  };
  const auto read = [&](const std::string& row, const std::string& before) {
    try {
      return positions(worksheet(before + row), 501, 13, limits);
    } catch (const WorkbookError& e) {
      return "error " + e.cell() + " " + e.detail();
    }
  };
  for (const std::string& row : rows) {
    std::string padded = read(row, "<row r='1'>" + padding + "</row>");
    while (padded.starts_with("A1=0 ")) padded.erase(0, 5);
    const std::string parsed = read(row, "");
    EXPECT_EQ(padded, parsed) << row.substr(0, 200);
  }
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

// A cell's text, a number's digits and the text of all cells kept are
// bounded as they are read, and the error names the cell.
TEST(SheetReader, BoundsTheTextItKeeps) {
  ReadLimits limits;
  limits.max_string_bytes = 1000;
  limits.max_text_bytes = 2500;
  const auto text_cell = [](const char* at, std::size_t size) {
    return std::string("<c r='") + at + "' t='str'><v>" + std::string(size, 'x') + "</v></c>";
  };
  const struct {
    std::string cells;
    const char* cell;
    const char* detail;
  } cases[] = {
      {text_cell("A1", 1001), "A1", "文字列が 1000 バイト を超えます"},
      {"<c r='B1'><v>" + std::string(5000000, '1') + "</v></c>", "B1", "数値が 256 文字を超えます"},
      {text_cell("A1", 1000) + text_cell("B1", 1000) + text_cell("C1", 1000), "C1", "文字列の合計が 2500 バイト を超えます"},
  };
  for (const auto& c : cases) {
    try {
      positions(worksheet("<row r='1'>" + c.cells + "</row>"), 501, 13, limits);
      ADD_FAILURE() << c.detail;
    } catch (const WorkbookError& e) {
      EXPECT_EQ(e.kind(), Kind::LimitExceeded);
      EXPECT_EQ(e.cell(), c.cell);
      EXPECT_EQ(e.detail(), c.detail);
    }
  }
  // Text outside the window is neither kept nor counted.
  EXPECT_EQ(positions(worksheet("<row r='1'>" + text_cell("N1", 1000) + text_cell("O1", 1000) + text_cell("P1", 1000) +
                                "<c r='A1'><v>1</v></c></row>"),
                      501, 13, limits),
            "A1=1");
}

}  // namespace
}  // namespace hakohige

// OpenDocument spreadsheets: how each cell is typed, repeats counted but
// never spelled out, the sheet found, and what cannot be read.
#include <gtest/gtest.h>

#include <memory>

#include "loaded_bytes.h"
#include "series.h"
#include "temp_dir.h"
#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::column_of;
using test_support::load_bytes;
using test_support::load_message;
using test_support::ZipEntry;

// An .ods around the given tables (table:table elements).
std::string ods(const std::string& tables, std::vector<ZipEntry> extra = {}) {
  std::vector<ZipEntry> entries = {
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
      {"content.xml",
       "<?xml version='1.0' encoding='UTF-8'?>"
       "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'"
       " xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0'"
       " xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'"
       " xmlns:draw='urn:oasis:names:tc:opendocument:xmlns:drawing:1.0'"
       " xmlns:calcext='urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0'>"
       "<office:body><office:spreadsheet>" +
           tables + "</office:spreadsheet></office:body></office:document-content>"},
  };
  // Extra entries go in behind the content, such as a manifest that marks the content as
  // encrypted.
  entries.insert(entries.end(), extra.begin(), extra.end());
  return test_support::zip_bytes(entries);
}

// The name and the rows are pasted in unescaped, so a caller passes text that is already valid
// XML. Broken markup passes through unchanged too, which the tests of damage rely on.
std::string table(const std::string& name, const std::string& rows) {
  return "<table:table table:name='" + name + "'>" + rows + "</table:table>";
}

// The attributes carry a repeat count for the whole row where a test needs one; without them the
// row stands once.
std::string row(const std::string& cells, const std::string& attributes = "") {
  return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
}

// The text stands only in the paragraph, without an office:string-value, so the reader has to take
// it from there.
std::string text_cell(const std::string& text) {
  return "<table:table-cell office:value-type='string'><text:p>" + text + "</text:p></table:table-cell>";
}

// The value is written twice, as the attribute and as the text shown, so the two agree. A test
// that needs them to differ builds its cell itself. The attributes take the column repeats.
std::string number_cell(const std::string& value, const std::string& attributes = "") {
  return "<table:table-cell office:value-type='float' office:value='" + value + "' " + attributes + "><text:p>" +
         value + "</text:p></table:table-cell>";
}

// Put in front of a cell, this fills column A, so that the cell lands in column B, which is series
// 0.
const std::string kEmpty = "<table:table-cell/>";

// The file name given here is the one the expected messages quote.
Imported load(const std::string& bytes, const std::string& sheet) { return load_bytes(bytes, "book.ods", sheet); }

std::string message_of(const std::string& bytes, const std::string& sheet = "Data") {
  return load_message(bytes, "book.ods", sheet);
}

TEST(OdsBook, TypesEachCellByItsValueType) {
  // One cell per row of column B, from row 2 down. The order matters: the formula giving an empty
  // text ends the series, so it has to stand after the cells to be read, and the 99 behind it
  // shows that reading stopped there.
  const std::string cells[] = {
      number_cell("12.5"),
      "<table:table-cell office:value-type='percentage' office:value='0.25'><text:p>25%</text:p></table:table-cell>",
      "<table:table-cell office:value-type='currency' office:currency='JPY' office:value='1500'><text:p>¥1,500</text:p></table:table-cell>",
      "<table:table-cell office:value-type='date' office:date-value='2024-04-01'><text:p>R6.4.1</text:p></table:table-cell>",
      "<table:table-cell office:value-type='time' office:time-value='PT18H00M00S'><text:p>18:00</text:p></table:table-cell>",
      "<table:table-cell office:value-type='boolean' office:boolean-value='true'><text:p>TRUE</text:p></table:table-cell>",
      "<table:table-cell table:formula='of:=1/0' office:value-type='float' office:value='0' calcext:value-type='error'>"
      "<text:p>#DIV/0!</text:p></table:table-cell>",
      "<table:table-cell table:formula='of:=&quot;ab&quot;' office:value-type='string' office:string-value='ab'><text:p>ab</text:p></table:table-cell>",
      "<table:table-cell office:value-type='string'><text:p>a<text:s text:c='2'/>b<text:tab/>c</text:p>"
      "<text:p><text:span>d</text:span><text:line-break/>e</text:p>"
      "<office:annotation><text:p>a comment</text:p></office:annotation></table:table-cell>",
      "<table:table-cell office:value-type='string'><text:p><text:ruby><text:ruby-base>欠席</text:ruby-base>"
      "<text:ruby-text>けっせき</text:ruby-text></text:ruby></text:p></table:table-cell>",
      "<table:covered-table-cell office:value-type='float' office:value='7'/>",
      "<table:table-cell table:formula='of:=&quot;&quot;' office:value-type='string' office:string-value=''><text:p/></table:table-cell>",
      number_cell("99"),
  };
  std::string rows = row(text_cell("題") + text_cell("x"));
  for (const std::string& cell : cells) rows += row(kEmpty + cell);
  const Imported loaded = load(ods(table("Data", rows)), "Data");
  const DataSet& s = loaded.data;
  // The typed attribute counts and not the text shown: 1500 and not "¥1,500", 18 hours as 18/24 =
  // 0.75. The error is the exception, as its stored value is 0 and the shown text names it. In the
  // long text, text:s gives two spaces, and the second paragraph and the line break give a newline
  // each, while the annotation is left out. Of the ruby only the base is kept, and a covered cell
  // still gives its value.
  const CellValue expected[] = {
      CellValue::of_number(12.5),        CellValue::of_number(0.25),        CellValue::of_number(1500),
      CellValue::of_number(45383),       CellValue::of_number(0.75),        CellValue::of_boolean(true),
      CellValue::of_error("#DIV/0!"),    CellValue::of_text("ab"),          CellValue::of_text("a  b\tc\nd\ne"),
      CellValue::of_text("欠席"),        CellValue::of_number(7),           CellValue::of_text(""),
  };
  ASSERT_EQ(column_of(s, 0).count(), 11);  // the formula's empty text ends the series
  // There are 12 expected cells for 11 values, because the cell that ends a series is kept in its
  // cells though it is not counted.
  for (std::size_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(column_of(s, 0).cells[n], expected[n]) << n;
  EXPECT_EQ(s.title, CellValue::of_text("題"));
}

// A float shown in a decimal of its own keeps what it shows, for the views
// that show values as written; any other showing is the number alone.
TEST(OdsBook, AFloatShownInPlacesOfItsOwnKeepsThem) {
  // Takes the stored value and the shown text apart, unlike number_cell, so that the two can
  // disagree.
  const auto shown_as = [](const std::string& value, const std::string& shown) {
    return "<table:table-cell office:value-type='float' office:value='" + value + "'><text:p>" + shown +
           "</text:p></table:table-cell>";
  };
  // The shown texts cover the ways to differ from the plain number: added zeros (9.0, 7.50), none
  // (8), a grouping comma (1,234) and a rounding (0.33), which is no longer the same value.
  const std::string rows = row(text_cell("題") + text_cell("x")) + row(kEmpty + shown_as("9", "9.0")) +
                           row(kEmpty + shown_as("7.5", "7.50")) + row(kEmpty + shown_as("8", "8")) +
                           row(kEmpty + shown_as("1234", "1,234")) + row(kEmpty + shown_as("0.333333333", "0.33")) +
                           // Either side of what is told from the text alone.
                           row(kEmpty + shown_as("0.000012", "0.000012")) +
                           row(kEmpty + shown_as("0.0000012", "0.0000012")) + row(kEmpty + shown_as("-2.5", "-2.5")) +
                           row(kEmpty + shown_as("0.5", "00.5")) +
                           row(kEmpty + shown_as("1234567890123456", "1234567890123456"));
  const Imported loaded = load(ods(table("Data", rows)), "Data");
  const Series& x = column_of(loaded.data, 0);
  // A written form is expected only where the text is a plain decimal of the same value but not
  // the number's usual text. So 0.33 for 0.333333333 leaves the number alone, while 00.5 is kept
  // for its leading zero. The 16 digits of the last row are one more than a fifteen-digit text can
  // hold.
  const CellValue expected[] = {CellValue::of_written_number(9, "9.0"),
                                CellValue::of_written_number(7.5, "7.50"),
                                CellValue::of_number(8),
                                CellValue::of_number(1234),
                                CellValue::of_number(0.333333333),
                                CellValue::of_number(0.000012),
                                CellValue::of_written_number(0.0000012, "0.0000012"),
                                CellValue::of_number(-2.5),
                                CellValue::of_written_number(0.5, "00.5"),
                                CellValue::of_written_number(1234567890123456, "1234567890123456")};
  ASSERT_EQ(x.count(), 10);
  for (std::size_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(x.cells[n], expected[n]) << n;
  // The kept text comes back as it was shown, whereas a cell without one is written from its
  // value, so "1,234" comes back without its comma.
  EXPECT_EQ(written_form(x.cells[0]), "9.0");
  EXPECT_EQ(written_form(x.cells[3]), "1234");
}

// A date is the number of days since the document's null date, as
// LibreOffice shows it: no 29 February 1900 before 1900-03-01 (so
// 1900-01-01 is 2), and another null date where the document names one.
TEST(OdsBook, DatesCountFromTheNullDate) {
  // Makes a whole row with the date in column B, so each date is one value of series 0.
  const auto date = [](const std::string& value) {
    return row(kEmpty + "<table:table-cell office:value-type='date' office:date-value='" + value + "'><text:p>" +
               value + "</text:p></table:table-cell>");
  };
  std::string rows = row(text_cell("t") + text_cell("x"));
  // The dates lie on both sides of the start of 1900 and of the end of that February, and the last
  // one has a time of day, which has to come out as the fraction .5.
  for (const char* value : {"1899-12-30", "1899-12-31", "1900-01-01", "1900-02-28", "1900-03-01", "2024-04-01T12:00:00"}) {
    rows += date(value);
  }
  // The same six dates under three null dates. With none named, 1899-12-30 is day 0, and
  // 1900-02-28 and 1900-03-01 are neighbours at 60 and 61. 1904-01-01 lies 1462 days later, so
  // 45383.5 becomes 43921.5; 1900-01-01 lies 2 days later and gives 45381.5. Dates before the null
  // date are negative.
  const struct {
    std::string settings;
    std::vector<double> serials;
  } cases[] = {
      {"", {0, 1, 2, 60, 61, 45383.5}},
      {"<table:calculation-settings><table:null-date table:date-value='1904-01-01'/></table:calculation-settings>",
       {-1462, -1461, -1460, -1402, -1401, 43921.5}},
      {"<table:calculation-settings><table:null-date table:date-value='1900-01-01'/></table:calculation-settings>",
       {-2, -1, 0, 58, 59, 45381.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    // The settings stand in front of the table, so the null date is known before the first date
    // cell is parsed.
    const Imported loaded = load(ods(c.settings + table("Data", rows)), "Data");
    std::vector<double> serials;
    for (int n = 1; n <= column_of(loaded.data, 0).count(); ++n) serials.push_back(column_of(loaded.data, 0).values[n - 1]);
    // Comparing the doubles exactly is sound here, since whole days and halves have exact binary
    // forms.
    EXPECT_EQ(serials, c.serials);
  }
}

// A cell without a value type shows the text of its paragraphs, as some
// writers save a text; without paragraphs it is empty.
TEST(OdsBook, ACellWithoutATypeShowsItsText) {
  // The second cell has a value of 3 but no type, so the 8 it shows must win. The empty paragraph
  // in the third ends the series, and the 5 below it is not counted.
  const std::string rows = row(text_cell("t") + text_cell("x")) +
                           row(kEmpty + "<table:table-cell><text:p>欠席</text:p></table:table-cell>") +
                           row(kEmpty + "<table:table-cell office:value='3'><text:p>8</text:p></table:table-cell>") +
                           row(kEmpty + "<table:table-cell><text:p/></table:table-cell>") + row(kEmpty + number_cell("5"));
  const Imported loaded = load(ods(table("Data", rows)), "Data");
  const DataSet& s = loaded.data;
  ASSERT_EQ(column_of(s, 0).count(), 2);
  EXPECT_EQ(column_of(s, 0).cells[0], CellValue::of_text("欠席"));
  EXPECT_EQ(column_of(s, 0).cells[1], CellValue::of_text("8"));
  // The 8 was read as a text, and its value is the number that text begins with.
  EXPECT_EQ(column_of(s, 0).values[1], 8);
}

// Damage after a table is met by a load of that table only if it reads
// so far; the list of sheets, too, holds the tables before it and tells
// the damage, instead of refusing what a load reads.
TEST(OdsBook, ADamagedContentListsTheSheetsBeforeTheDamage) {
  // The last table is opened without a name or an end tag, so the next end tag in the wrapper does
  // not match it. Table B is complete before that point and still loads.
  const std::string book = ods(table("A", row(text_cell("a"))) + table("B", row(text_cell("b"))) + "<table:table>");
  EXPECT_EQ(load(book, "B").data.title, CellValue::of_text("b"));
  MemorySource source(book);
  const SheetList list = list_sheets(source, "book.ods");
  // The unnamed table was opened before the damage showed, so it is listed too, with an empty
  // name.
  EXPECT_EQ(list.names, (std::vector<std::string>{"A", "B", ""}));
  ASSERT_TRUE(list.cut.has_value());
  EXPECT_EQ(japanese_message(*list.cut),
            "ワークブック「book.ods」の部品「content.xml」が壊れています（XML の開始タグと終了タグが対応していません、1 行目）。"
            "表計算ソフトで開いて保存し直すか、新しい写しをもらってください。");
  // Damage before the first table leaves nothing to list.
  const std::string broken_bytes = ods("<table:table");
  MemorySource broken(broken_bytes);
  // With no sheet found, the error is thrown instead of being handed back in `cut`.
  EXPECT_THROW(list_sheets(broken, "book.ods"), WorkbookError);
}

// The second count of the bomb row has twenty digits and does not fit in 64 bits, so the reader
// has to bound a count and not merely parse it. The cell with 4 behind it lies far outside the
// columns that are read.
TEST(OdsBook, CountsRepeatsWithoutSpellingThemOut) {
  // Padding as spreadsheet programs write it, and bombs: a value repeated
  // over a billion columns, a row over the whole sheet.
  const std::string rows =
      row(text_cell("t") + text_cell("a") + "<table:table-cell table:number-columns-repeated='3'/>" + text_cell("e") +
          "<table:table-cell table:number-columns-repeated='16379'/>") +
      row(kEmpty + number_cell("1", "table:number-columns-repeated='1000000000'"), "table:number-rows-repeated='3'") +
      row(kEmpty + number_cell("2") + number_cell("3", "table:number-columns-repeated='99999999999999999999'") +
          number_cell("4")) +
      row("<table:table-cell table:number-columns-repeated='16384'/>", "table:number-rows-repeated='1048570'") +
      row(kEmpty + number_cell("5"));
  const Imported loaded = load(ods(table("Data", rows)), "Data");
  const DataSet& s = loaded.data;
  EXPECT_EQ(column_of(s, 0).name, CellValue::of_text("a"));
  // Slot 3 is column E, the last of the three repeated empty cells in C to E. The "e" after them
  // must land in F, slot 4, which shows that the repeat moved the column on by three.
  EXPECT_EQ(column_of(s, 3).name, CellValue::empty());
  EXPECT_EQ(column_of(s, 4).name, CellValue::of_text("e"));
  // The row repeated three times gives 1, 1, 1 and the next one gives 2. The empty rows then end
  // the series, so the 5 beneath them does not count.
  ASSERT_EQ(column_of(s, 0).count(), 4);
  EXPECT_EQ(column_of(s, 0).values[2], 1);
  EXPECT_EQ(column_of(s, 0).values[3], 2);
  EXPECT_EQ(column_of(s, 4).values[3], 3);  // columns B to M of the bomb row
  EXPECT_EQ(column_of(s, 4).count(), 4);
}

// A long text over the whole window, written once: every cell it covers
// holds the same text, not a copy of it each.
TEST(OdsBook, KeepsARepeatedTextOnce) {
  // Twelve columns by 501 rows are 6012 cells, and a copy of the 10,000 characters in each would
  // take some 60 MB. Row 1 gives the names and the other 500 rows fill each series.
  const std::string text(10000, 'a');
  const std::string rows = row(kEmpty +
                                   "<table:table-cell table:number-columns-repeated='12' office:value-type='string'>"
                                   "<text:p>" + text + "</text:p></table:table-cell>",
                               "table:number-rows-repeated='501'");
  const Imported loaded = load(ods(table("Data", rows)), "Data");
  const Series& first = column_of(loaded.data, 0);
  const Series& last = column_of(loaded.data, 11);
  // The series is full at 500 values, so no ending cell is added to its cells.
  ASSERT_EQ(last.cells.size(), 500u);
  EXPECT_EQ(first.name, CellValue::of_text(text));
  // The two texts compared come from opposite corners of the window, B1 and M501, so sharing has
  // to hold across rows as well as columns.
  EXPECT_TRUE(first.name.text.shares_storage_with(last.cells[499].text));
}

TEST(OdsBook, StopsParsingBelowTheWindow) {
  std::string rows = row(text_cell("t") + text_cell("a"));
  // Value n stands in row n + 1, so the 500 values end in row 501, the last row that a load needs.
  for (int n = 1; n <= 500; ++n) rows += row(kEmpty + number_cell(std::to_string(n)));
  rows += row(kEmpty + "<table:table-cell>");  // broken, and never reached
  const Imported loaded = load(ods(table("Data", rows)), "Data");
  // Getting here at all is half of the test, as parsing the next row would have thrown.
  EXPECT_EQ(column_of(loaded.data, 0).count(), 500);
  EXPECT_EQ(column_of(loaded.data, 0).values[499], 500);
}

TEST(OdsBook, FindsTheSheetByExactNameThenIgnoringCase) {
  // The sheet in lower case stands first, so a search that ignored case from the start would find
  // it for "Data" as well.
  const std::string book = ods(table("data", row(text_cell("lower"))) + table("Data", row(text_cell("capital"))) +
                               table("Other", row(text_cell("other"))));
  EXPECT_EQ(load(book, "Data").data.title, CellValue::of_text("capital"));
  // No sheet is named exactly "DATA", so the first one that matches without regard to case is
  // taken, and that is "data".
  EXPECT_EQ(load(book, "DATA").data.title, CellValue::of_text("lower"));
  EXPECT_EQ(load(book, "OTHER").data.title, CellValue::of_text("other"));
  EXPECT_EQ(message_of(book, "データ１"),
            "ワークブック「book.ods」にシート「データ１」がありません（あるシート：「data」「Data」「Other」）。");
  // The list is read here from a file on disk, through the overload that takes a path.
  const test_support::TempDir dir;
  test_support::write_bytes(dir / "b.ods", book);
  EXPECT_EQ(list_sheets(dir / "b.ods").names, (std::vector<std::string>{"data", "Data", "Other"}));
}

TEST(OdsBook, SaysWhatCannotBeRead) {
  const std::string good = ods(table("Data", row(text_cell("t"))));
  // The first three cases concern the whole book, so their messages name no sheet. The later ones
  // arise while a sheet is being read and name it, and the bad number names its cell as well.
  // Cutting 30 bytes off removes the 22-byte end record by which a zip's directory is found.
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"encrypted",
       ods("", {{"META-INF/manifest.xml",
                 "<manifest:manifest xmlns:manifest='urn:oasis:names:tc:opendocument:xmlns:manifest:1.0'>"
                 "<manifest:file-entry manifest:full-path='content.xml'><manifest:encryption-data/>"
                 "</manifest:file-entry></manifest:manifest>"}}),
       "ワークブック「book.ods」はパスワードで保護されています。保護を外して保存し直してください。"},
      {"a text document",
       test_support::zip_bytes({{"mimetype", "application/vnd.oasis.opendocument.text", true}, {"content.xml", "<x/>"}}),
       "「book.ods」は zip ファイルですが、.ods 形式のワークブックではありません（表計算のドキュメントではありません）。"},
      {"cut short", good.substr(0, good.size() - 30),
       "ワークブック「book.ods」は壊れています（zip の目録が見つかりません。途中で切れている可能性があります）。表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
      {"no content", test_support::zip_bytes({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true}}),
       "ワークブック「book.ods」のシート「Data」の部品「content.xml」がありません。表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
      {"a bad number", ods(table("Data", row(text_cell("t") + text_cell("a")) + row(kEmpty + number_cell("1,5")))),
       "ワークブック「book.ods」のシート「Data」のセル B2 を読めません（値「1,5」が正しくありません）。表計算ソフトで開いて保存し直してください。"},
      {"broken XML", ods(table("Data", row("<table:table-cell>"))),
       "ワークブック「book.ods」のシート「Data」の部品「content.xml」が壊れています（XML の開始タグと終了タグが対応していません、1 行目）。表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
  };
  for (const auto& c : cases) EXPECT_EQ(message_of(c.bytes), c.message) << c.what;
}

}  // namespace
}  // namespace hakohige

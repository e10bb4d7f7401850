// Cell values as a spreadsheet program reports them, from every kind of
// cell a writer puts into a sheet, through the whole reader.
#include "workbook/xlsx/cell_typing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "temp_dir.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx/xlsx_book.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using Kind = WorkbookError::Kind;
using test_support::HandMade;

const std::string kStrings =
    "<si><t>plain</t></si>"
    "<si><r><t>rich </t></r><r><rPr><i/></rPr><t>text</t></r></si>"
    "<si><t>漢字</t><rPh sb='0' eb='2'><t>カンジ</t></rPh><phoneticPr fontId='1'/></si>"
    "<si><t>line_x000D__x000A_break_x005F_x0041_</t></si>"
    "<si><t/></si>";

CellValue value_of(const std::string& cell, HandMade book = {}) {
  book.sheets = {{"Data", "<row r='1'>" + cell + "</row>"}};
  if (book.shared_strings.empty()) book.shared_strings = kStrings;
  const std::string bytes = test_support::hand_made(book);
  MemorySource source(bytes);
  XlsxBook workbook(source);
  const SheetWindow window = workbook.read_window("Data", 501, 13);
  return workbook.value(window, 1, 1);
}

TEST(CellTyping, FollowsTheTypeAttribute) {
  const struct {
    const char* cell;
    CellValue value;
  } cases[] = {
      {"<c r='A1'><v>12.5</v></c>", CellValue::of_number(12.5)},
      {"<c r='A1' t='n'><v>-3E-2</v></c>", CellValue::of_number(-0.03)},
      {"<c r='A1'><v> 7 </v></c>", CellValue::of_number(7)},
      {"<c r='A1'><v>1e-400</v></c>", CellValue::of_number(0)},
      {"<c r='A1' t='s'><v>0</v></c>", CellValue::of_text("plain")},
      {"<c r='A1' t='s'><v>1</v></c>", CellValue::of_text("rich text")},
      {"<c r='A1' t='s'><v>2</v></c>", CellValue::of_text("漢字")},
      {"<c r='A1' t='s'><v>3</v></c>", CellValue::of_text("line\r\nbreak_x0041_")},
      {"<c r='A1' t='s'><v>4</v></c>", CellValue::of_text("")},
      {"<c r='A1' t='s'><v/></c>", CellValue::empty()},
      {"<c r='A1' t='inlineStr'><is><t>in_x0041_line</t></is></c>", CellValue::of_text("inAline")},
      {"<c r='A1' t='inlineStr'><v>in v</v></c>", CellValue::of_text("in v")},
      {"<c r='A1' t='str'><f>\"a\"&amp;\"b\"</f><v>ab</v></c>", CellValue::of_text("ab")},
      {"<c r='A1' t='str'><f>\"\"</f><v></v></c>", CellValue::of_text("")},
      {"<c r='A1' t='b'><v>1</v></c>", CellValue::of_boolean(true)},
      {"<c r='A1' t='b'><f>1=2</f><v>0</v></c>", CellValue::of_boolean(false)},
      {"<c r='A1' t='b'><v>TRUE</v></c>", CellValue::of_boolean(true)},
      {"<c r='A1' t='e'><f>NA()</f><v>#N/A</v></c>", CellValue::of_error("#N/A")},
      {"<c r='A1' t='d'><v>2024-04-01T12:00:00</v></c>", CellValue::of_number(45383.5)},
      {"<c r='A1'><f>0.1+0.2</f><v>0.30000000000000004</v></c>", CellValue::of_number(0.1 + 0.2)},
      {"<c r='A1'><f>SUM(B1:B9)</f></c>", CellValue::empty()},  // no cached result
      {"<c r='A1' t='str'><f>A2</f></c>", CellValue::empty()},
      {"<c r='A1' s='3'/>", CellValue::empty()},
      {"", CellValue::empty()},
  };
  for (const auto& c : cases) EXPECT_EQ(value_of(c.cell), c.value) << c.cell;
}

// A comma-decimal locale makes strtod stop at the point. Few machines have
// one installed, so the test compiles one for itself when it can.
TEST(CellTyping, ReadsNumbersWhateverTheLocale) {
  const test_support::TempDir dir;
  const std::string compile = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "cannot compile a comma-decimal locale";
  ::setenv("LOCPATH", dir.path().c_str(), 1);
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && std::strtod("0.5", nullptr) == 0.0;
  CellValue value;
  if (switched) value = value_of("<c r='A1'><v>1234.5</v></c>");
  std::setlocale(LC_NUMERIC, previous.c_str());
  ::unsetenv("LOCPATH");
  if (!switched) GTEST_SKIP() << "the compiled locale did not take";
  EXPECT_EQ(value, CellValue::of_number(1234.5));
}

TEST(CellTyping, TakesStrictAndPrefixedWorkbooks) {
  HandMade strict;
  strict.strict = true;
  EXPECT_EQ(value_of("<c r='A1' t='s'><v>1</v></c>", strict), CellValue::of_text("rich text"));
  HandMade prefixed;
  prefixed.prefix = std::string(1, 'x');  // not = "x": GCC 12 warns falsely (-Wrestrict)
  EXPECT_EQ(value_of("<x:c r='A1' t='s'><x:v>0</x:v></x:c>", prefixed), CellValue::of_text("plain"));
  HandMade elsewhere;
  elsewhere.workbook_part = "book/main.xml";  // found through _rels/.rels
  elsewhere.absolute_targets = true;
  EXPECT_EQ(value_of("<c r='A1'><v>5</v></c>", elsewhere), CellValue::of_number(5));
}

TEST(CellTyping, NamesTheCellOfAnUnreadableValue) {
  const struct {
    const char* cell;
    Kind kind;
    const char* detail;
  } cases[] = {
      {"<c r='A1'><v>12,5</v></c>", Kind::BadCell, "数値「12,5」が正しくありません"},
      {"<c r='A1'><v>inf</v></c>", Kind::BadCell, "数値「inf」が正しくありません"},
      {"<c r='A1'><v>1e999</v></c>", Kind::NumberTooLarge, ""},
      {"<c r='A1' t='s'><v>99</v></c>", Kind::BadCell, "共有文字列の 99 番がありません"},
      {"<c r='A1' t='s'><v>-1</v></c>", Kind::BadCell, "共有文字列の番号「-1」が正しくありません"},
      {"<c r='A1' t='b'><v>yes</v></c>", Kind::BadCell, "真偽値「yes」が正しくありません"},
      {"<c r='A1' t='d'><v>2024-13-01</v></c>", Kind::BadCell, "日付「2024-13-01」が正しくありません"},
      {"<c r='A1' t='q'><v>1</v></c>", Kind::BadCell, "セルの型「q」が不明です"},
  };
  for (const auto& c : cases) {
    try {
      value_of(c.cell);
      ADD_FAILURE() << c.cell;
    } catch (const WorkbookError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.cell;
      EXPECT_EQ(e.cell(), "A1");
      EXPECT_EQ(e.sheet(), "Data");
      EXPECT_EQ(e.detail(), c.detail) << c.cell;
    }
  }
  ReadLimits limits;
  EXPECT_THROW(value_of("<c r='A1'><v>" + std::string(limits.max_number_chars + 1, '1') + "</v></c>"), WorkbookError);
}

// A cell written again replaces what the window held of it, also when the
// window packs its texts on the way; the others keep theirs.
TEST(CellTyping, TakesTheLastWritingOfACell) {
  std::string row = "<c r='C1' t='str'><v>kept</v></c>";
  const std::string long_text(600, 'x');
  constexpr int kWritings = 4000;  // 2.4 MB of text over a window of a few hundred bytes
  for (int i = 1; i <= kWritings; ++i) {
    row += "<c r='A1' t='inlineStr'><is><t>" + std::to_string(i) + long_text + "</t></is></c>";
    row += "<c r='B1'><v>" + std::to_string(i) + "</v></c>";
  }
  HandMade book;
  book.sheets = {{"Data", "<row r='1'>" + row + "</row>"}};
  const std::string bytes = test_support::hand_made(book);
  MemorySource source(bytes);
  XlsxBook workbook(source);
  const SheetWindow window = workbook.read_window("Data", 501, 13);
  EXPECT_EQ(text_form(workbook.value(window, 1, 1)), std::to_string(kWritings) + long_text);
  EXPECT_EQ(workbook.value(window, 1, 2).number, kWritings);
  EXPECT_EQ(text_form(workbook.value(window, 1, 3)), "kept");
  EXPECT_EQ(workbook.value(window, 1, 4).kind, CellValue::Kind::Empty);
}

}  // namespace
}  // namespace hakohige

// What a load tells about cells it read otherwise than they look: a text
// that gave no number, or only its leading part. Plain numbers say nothing.
#include <gtest/gtest.h>

#include <memory>

#include "temp_dir.h"
#include "workbook/cell_reference.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"
#include "xlsx_fixture.h"

namespace hakohige {
namespace {

using test_support::TempDir;
using test_support::XlsxWriter;

std::vector<std::string> messages(const std::vector<ImportNote>& notes) {
  std::vector<std::string> lines;
  for (const ImportNote& note : notes) lines.push_back(note_message(note));
  return lines;
}

TEST(ImportNotes, NameEachValueReadOtherwiseThanItLooks) {
  const TempDir dir;
  {
    XlsxWriter w(dir / "book.xlsx");
    w.sheet("データ１").text(1, 1, "欠席のある表").text(1, 2, "１組").text(1, 3, "２組");
    w.number(2, 2, 85).text(3, 2, "欠席").text(4, 2, "1,500").text(5, 2, "12.5 cm").text(6, 2, "８５");
    w.text(7, 2, " 12 ").text(8, 2, "　－１２．５").text(9, 2, "2.5E3").number(10, 2, 0).boolean(11, 2, true);
    w.text(12, 2, " ").text(13, 2, "１，５００");
    w.text(2, 3, "1 000").text(3, 3, "途中\nで改行");
    w.text(1, 4, "欠席").text(1, 5, "12.5 cm");  // names are no values
    w.close();
  }
  auto state = std::make_unique<AnalysisState>();
  state->SheetName = "データ１";
  const ImportReport report = ImportDataSheet(*state, dir / "book.xlsx");
  EXPECT_EQ(messages(report.notes), (std::vector<std::string>{
                                        "データ１ B3『欠席』を 0 として読みました",
                                        "データ１ B4『1,500』を 1 として読みました",
                                        "データ１ B5『12.5 cm』を 12.5 として読みました",
                                        "データ１ B11『TRUE』を 0 として読みました",
                                        "データ１ B12『 』を 0 として読みました",
                                        "データ１ B13『１，５００』を 1 として読みました",
                                        "データ１ C3『途中 で改行』を 0 として読みました",
                                    }));
  ASSERT_EQ(report.notes.size(), 7u);
  EXPECT_EQ(report.notes[0].sheet, "データ１");
  EXPECT_EQ(report.notes[0].cell, "B3");
  EXPECT_EQ(report.notes[0].text, "欠席");
  EXPECT_EQ(report.notes[0].number, 0);
  EXPECT_EQ(state->SeriesValue[0][5], 85);    // 「８５」
  EXPECT_EQ(state->SeriesValue[0][7], -12.5);  // 「　－１２．５」
}

TEST(ImportNotes, APlainSheetHasNone) {
  const TempDir dir;
  {
    XlsxWriter w(dir / "book.xlsx");
    w.sheet("データ１").text(1, 1, "t").text(2, 1, "点").text(1, 2, "a").number(1, 3, 2020);
    for (int n = 1; n <= 500; ++n) w.number(n + 1, 2, n * 0.1).number(n + 1, 3, -n);
    w.close();
  }
  auto state = std::make_unique<AnalysisState>();
  state->SheetName = "データ１";
  EXPECT_TRUE(ImportDataSheet(*state, dir / "book.xlsx").notes.empty());
}

TEST(ImportNotes, LinesStopAfterTwentyWithACount) {
  std::vector<ImportNote> notes(25);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    notes[i].sheet = "データ２";
    notes[i].cell = cell_name(static_cast<int>(i) + 2, 3);
    notes[i].text = "欠席";
  }
  const std::vector<std::string> lines = note_lines(notes);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "データ２ C2『欠席』を 0 として読みました");
  EXPECT_EQ(lines[19], "データ２ C21『欠席』を 0 として読みました");
  EXPECT_EQ(lines[20], "ほか 5 個");
  notes.resize(20);
  EXPECT_EQ(note_lines(notes).size(), 20u);
}

// After a load, the first ten as a list under what to do, and a count.
TEST(ImportNotes, TheLoadMessageListsTenAndCountsTheRest) {
  EXPECT_EQ(load_notes_message({}), "");
  std::vector<ImportNote> notes(12, ImportNote{ImportNote::Kind::ReadAsNumber, "データ２", "C2", "欠席", 0, 0});
  const std::string text = load_notes_message(notes);
  EXPECT_TRUE(text.starts_with("データを読み込みました。次の点を確かめて、必要ならデータを直してください。\n\n・データ２ C2『欠席』を 0 として読みました\n・"));
  EXPECT_TRUE(text.ends_with("\n・ほか 2 個"));
}

TEST(ImportNotes, MessagesOfEveryKind) {
  ImportNote long_text{ImportNote::Kind::ReadAsNumber, "S", "M501", std::string(40, 'x') + "欠席", 0, 0};
  ImportNote columns{ImportNote::Kind::ColumnsLeftOut, "貼り付け", "M1", "", 0, 3};
  ImportNote rows{ImportNote::Kind::RowsLeftOut, "貼り付け", "A502", "", 0, 37};
  ImportNote decimal{ImportNote::Kind::ReadAsNumber, "S", "B2", "-0.25点", -0.25, 0};
  EXPECT_EQ(messages({long_text, columns, rows, decimal}),
            (std::vector<std::string>{
                "S M501『" + std::string(32, 'x') + "…』を 0 として読みました",
                "貼り付け M1 から右の 3 列は読みませんでした（系列は 12 個まで）",
                "貼り付け A502 から下の 37 行は読みませんでした（値は 500 個まで）",
                "S B2『-0.25点』を -0.25 として読みました",
            }));
}

}  // namespace
}  // namespace hakohige

// What a load tells about cells it read otherwise than they look, column by
// column: texts that gave no number, or only their leading part, a column
// of names, a blank cell with values below it; and what 欠測を除いて読む
// leaves out. Plain numbers say nothing.
#include <gtest/gtest.h>

#include <memory>

#include "temp_dir.h"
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

std::vector<int> counts(const DataSet& data) {
  std::vector<int> n;
  for (const Series& series : data.series) n.push_back(series.count());
  return n;
}

// A teacher's grade book: names, absent students as 「欠席」 or a blank cell,
// a note in a score's cell, values as texts.
class GradeBook : public ::testing::Test {
 protected:
  void SetUp() override {
    XlsxWriter w(dir_ / "book.xlsx");
    w.sheet("データ１").text(1, 1, "二学期中間").text(2, 1, "点");
    // B: names; no cell gives a number.
    w.text(1, 2, "氏名");
    const char* names[] = {"青木", "伊藤", "上田", "江藤", "小川", "加藤"};
    for (int n = 0; n < 6; ++n) w.text(n + 2, 2, names[n]);
    // C: 「欠席」 three times, 「公欠」 once, among numbers.
    w.text(1, 3, "国語");
    w.number(2, 3, 70).text(3, 3, "欠席").number(4, 3, 80).text(5, 3, "公欠").text(6, 3, "欠席").text(7, 3, "欠席");
    w.number(8, 3, 90);
    // D: a blank cell in row 6, two scores below it.
    w.text(1, 4, "数学");
    w.number(2, 4, 5).number(3, 4, 5).number(4, 4, 5).number(7, 4, 6).number(8, 4, 7);
    // E: texts read by their leading number, and one of a blank.
    w.text(1, 5, "英語");
    w.text(2, 5, "1,500").text(3, 5, "12.5 cm").number(4, 5, 3).text(5, 5, "60点").text(6, 5, " ").number(7, 5, 40);
    // F: plain numbers.
    w.text(1, 6, "理科");
    for (int n = 1; n <= 6; ++n) w.number(n + 1, 6, n * 11);
    w.close();
  }
  ImportReport load(const ImportOptions& options) {
    Imported loaded = ImportDataSheet(dir_ / "book.xlsx", "データ１", options);
    data_ = std::move(loaded.data);
    return loaded.report;
  }
  TempDir dir_;
  DataSet data_;
};

TEST_F(GradeBook, ReadAsTheCellsStandAndSaysSoColumnByColumn) {
  const ImportReport report = load({});
  EXPECT_EQ(counts(data_), (std::vector<int>{6, 7, 3, 6, 6}));
  EXPECT_EQ(messages(report.notes), (std::vector<std::string>{
                                        "氏名：数のセルがありません（文字のセル 6 個を 0 として読みました）",
                                        "国語：文字のセル 4 個（欠席 3、公欠 1）を 0 として読みました",
                                        "数学：D5 が空白のため、D7 から下の 2 個は読みませんでした",
                                        "英語：文字のセル 1 個（スペース 1）を 0 として読みました",
                                        "英語：E2『1,500』を 1、E3『12.5 cm』を 12.5 として読みました（ほか 1 個）",
                                    }));
  EXPECT_TRUE(skipping_missing_changes(report.notes));
  // The cells stay with the notes for --json, the names among them.
  const ImportNote& names = report.notes[0];
  EXPECT_EQ(names.kind, ImportNote::Kind::NoNumbers);
  ASSERT_EQ(names.cells.size(), 6u);
  EXPECT_EQ(names.cells[5].cell, "B7");
  EXPECT_EQ(names.cells[5].text, "加藤");
  const ImportNote& blank = report.notes[2];
  EXPECT_EQ(blank.blank, "D5");
  EXPECT_EQ(blank.cell, "D7");
  EXPECT_EQ(blank.count, 2);
  EXPECT_EQ(data_.series[3].values[0], 1);
  EXPECT_EQ(data_.series[3].values[4], 0);  // 「 」
  EXPECT_EQ(data_.series[1].rows, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(GradeBook, LeavingMissingOutReadsOnlyTheValuesAndCountsWhatItLeftOut) {
  const ImportReport report = load({.skip_missing = true});
  EXPECT_EQ(counts(data_), (std::vector<int>{0, 3, 5, 5, 6}));
  EXPECT_EQ(messages(report.notes), (std::vector<std::string>{
                                        "氏名：数のセルがありません（文字のセル 6 個を除きました）",
                                        "国語：文字のセル 4 個（欠席 3、公欠 1）を除いて読みました",
                                        "数学：空白のセル 2 個を除いて読みました",
                                        "英語：文字のセル 1 個（スペース 1）を除いて読みました",
                                        "英語：E2『1,500』を 1、E3『12.5 cm』を 12.5 として読みました（ほか 1 個）",
                                    }));
  EXPECT_FALSE(skipping_missing_changes(report.notes));
  // Positions follow the values, and each keeps its row.
  const std::vector<Series>& s = data_.series;
  EXPECT_EQ(s[1].values, (std::vector<double>{70, 80, 90}));
  EXPECT_EQ(s[1].rows, (std::vector<int>{2, 4, 8}));
  EXPECT_EQ(s[2].rows, (std::vector<int>{2, 3, 4, 7, 8}));
  EXPECT_EQ(s[2].values[3], 6);
  EXPECT_EQ(s[2].cells[3], CellValue::of_number(6));
  EXPECT_EQ(s[2].cells[5], CellValue::empty());  // the series ends as at a blank cell
  EXPECT_EQ(s[3].rows, (std::vector<int>{2, 3, 4, 5, 7}));
  EXPECT_TRUE(s[0].rows.empty());
}

// Blanks after the last value end the series; only those between values
// are left out. A series full to row 501 reads 500 values either way.
TEST(ImportNotes, BlanksCountOnlyBetweenValues) {
  const TempDir dir;
  {
    XlsxWriter w(dir / "book.xlsx");
    w.sheet("S").text(1, 2, "a").number(2, 2, 1).number(5, 2, 2);
    w.text(1, 3, "b");
    for (int n = 2; n <= 501; ++n) w.number(n, 3, n);
    w.number(503, 3, 1);
    w.close();
  }
  for (const bool skip : {false, true}) {
    const auto [data, report] = ImportDataSheet(dir / "book.xlsx", "S", {.skip_missing = skip});
    EXPECT_EQ(data.series[0].count(), skip ? 2 : 1);
    EXPECT_EQ(data.series[1].count(), 500);
    EXPECT_EQ(messages(report.notes), std::vector<std::string>{skip ? "a：空白のセル 2 個を除いて読みました"
                                                                     : "a：B3 が空白のため、B5 から下の 1 個は読みませんでした"});
  }
}

TEST(ImportNotes, APlainSheetHasNone) {
  const TempDir dir;
  {
    XlsxWriter w(dir / "book.xlsx");
    w.sheet("データ１").text(1, 1, "t").text(2, 1, "点").text(1, 2, "a").number(1, 3, 2020);
    for (int n = 1; n <= 500; ++n) w.number(n + 1, 2, n * 0.1).number(n + 1, 3, -n);
    w.close();
  }
  for (const bool skip : {false, true}) {
    EXPECT_TRUE(ImportDataSheet(dir / "book.xlsx", "データ１", {.skip_missing = skip}).report.notes.empty());
  }
}

NotedCell text_cell(std::string text) { return {"C2", std::move(text), 0}; }

TEST(ImportNotes, MessagesOfEveryKind) {
  using Kind = ImportNote::Kind;
  std::vector<NotedCell> many;
  for (const char* text : {"欠席", "公欠", "欠席 ", "-", "病欠", "\u3000欠席", "公欠", "忌引"}) many.push_back(text_cell(text));
  const NotedCell long_text = text_cell(noted_text(std::string(40, 'x') + "欠席"));
  const struct {
    ImportNote note;
    std::string message;
  } cases[] = {
      {{Kind::TextsReadAsZero, "S", "国語", "C2", "", 0, false, many},
       "国語：文字のセル 8 個（欠席 3、公欠 2、- 1、ほか 2 個）を 0 として読みました"},
      {{Kind::TextsReadAsZero, "S", "1組\n男子", "C2", "", 0, false, {long_text, text_cell("\u3000")}},
       "1組 男子：文字のセル 2 個（" + std::string(32, 'x') + "… 1、スペース 1）を 0 として読みました"},
      {{Kind::MissingSkipped, "S", "国語", "C2", "", 3, false, many},
       "国語：文字のセル 8 個（欠席 3、公欠 2、- 1、ほか 2 個）と空白のセル 3 個を除いて読みました"},
      {{Kind::LeadingNumbers, "S", "数学", "C2", "", 0, false, {{"C2", "-0.25点", -0.25}}},
       "数学：C2『-0.25点』を -0.25 として読みました"},
      {{Kind::ColumnsLeftOut, "貼り付けたデータ", "", "1 行 13 列目", "", 3, false, {}},
       "貼り付けたデータ 1 行 13 列目 から右の 3 列は読みませんでした（系列は 12 個まで）"},
      {{Kind::RowsLeftOut, "貼り付けたデータ", "", "502 行 1 列目", "", 37, false, {}},
       "貼り付けたデータ 502 行 1 列目 から下の 37 行は読みませんでした（値は 500 個まで）"},
  };
  for (const auto& c : cases) EXPECT_EQ(note_message(c.note), c.message);
}

TEST(ImportNotes, LinesStopAfterTwentyWithACount) {
  std::vector<ImportNote> notes(25);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    notes[i].series = "系列" + std::to_string(i + 1);
    notes[i].cells = {text_cell("欠席")};
  }
  const std::vector<std::string> lines = note_lines(notes);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "系列1：文字のセル 1 個（欠席 1）を 0 として読みました");
  EXPECT_EQ(lines[20], "ほか 5 個");
  notes.resize(20);
  EXPECT_EQ(note_lines(notes).size(), 20u);
}

// After a load, the first ten as a list under what to do, and a count.
TEST(ImportNotes, TheLoadMessageListsTenAndCountsTheRest) {
  EXPECT_EQ(load_notes_message({}), "");
  std::vector<ImportNote> notes(12, ImportNote{ImportNote::Kind::TextsReadAsZero, "データ２", "国語", "C2", "", 0, false,
                                               {text_cell("欠席")}});
  const std::string text = load_notes_message(notes);
  EXPECT_TRUE(text.starts_with("データを読み込みました。次の点を確かめて、必要ならデータを直してください。\n\n"
                               "・国語：文字のセル 1 個（欠席 1）を 0 として読みました\n・"));
  EXPECT_TRUE(text.ends_with("\n・ほか 2 個"));
}

}  // namespace
}  // namespace hakohige

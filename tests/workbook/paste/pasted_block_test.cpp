// A block pasted from a spreadsheet or a web page, read as a data sheet:
// names from its first row unless it is all numbers, its columns the
// series, what is left out told, cells named by the block's rows and
// columns.
#include "workbook/paste/pasted_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

struct Pasted {
  DataSet data;
  ImportReport report;

  // "名前: v1 v2 …" for each present series, in column order.
  std::vector<std::string> series() const {
    std::vector<std::string> out;
    for (const Series& one : data.series) {
      std::string line = text_form(one.name);
      line += ':';
      for (const double v : one.values) {
        line += ' ';
        line += number_text(v);
      }
      out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> notes() const {
    std::vector<std::string> lines;
    for (const ImportNote& note : report.notes) lines.push_back(note_message(note));
    return lines;
  }
};

Pasted paste(const std::string& html, const std::string& plain, const ReadLimits& limits = {}) {
  Pasted pasted;
  const std::unique_ptr<SheetCells> cells = pasted_sheet({html, plain}, limits);
  Imported imported = ImportSheetCells(*cells);
  pasted.data = std::move(imported.data);
  pasted.report = std::move(imported.report);
  return pasted;
}

std::string failure(const std::string& html, const std::string& plain, const ReadLimits& limits = {}) {
  try {
    paste(html, plain, limits);
  } catch (const WorkbookError& e) {
    return japanese_message(e);
  }
  return "(no failure)";
}

TEST(PastedBlock, ReadsTheBlockAsADataSheet) {
  const struct {
    const char* what;
    std::string html, plain;
    std::vector<std::string> series, notes;
  } cases[] = {
      {"tab-separated with names", "", "国語\t数学\n80\t70\n90\t欠席\n",
       {"国語: 80 90", "数学: 70 0"}, {"数学：文字のセル 1 個（欠席 1）を 0 として読みました"}},
      {"all numbers: no name row", "", "1\t2\r\n3\t4\r\n", {"系列1: 1 3", "系列2: 2 4"}, {}},
      {"full-width numbers are numbers", "", "８５\t　７０\n６０\t５０", {"系列1: 85 60", "系列2: 70 50"}, {}},
      {"a column without a name still a series", "", "A組\t\tC組\n1\t2\t3\n", {"A組: 1", "系列2: 2", "C組: 3"}, {}},
      {"a quoted name over two lines, as a spreadsheet copies it", "", "\"A組\n(朝)\"\tB組\n1\t2\n",
       {"A組\n(朝): 1", "B組: 2"}, {}},
      {"ragged columns", "", "a\tb\n1\t2\n3\n", {"a: 1 3", "b: 2"}, {}},
      {"an HTML table, its text as a browser shows it",
       "<html><head><style>td { color: red }</style></head><body><!-- <table> -->"
       "<table border=1><tr><th>A&amp;B</th><th colspan=\"2\">B<br>組</th><td>C組</td></tr>"
       "<tr><td> 1 </td><td>2</td><td>&nbsp;</td><td>&#65298;&#x30;</td></tr>"
       "<tr><td><span>3</span></td><td>1&#44;5</td></tr></table><table><tr><td>second</td></tr></table></body></html>",
       "ignored\n", {"A&B: 1 3", "B 組: 2 1", "C組: 20"},
       {"B 組：3 行 2 列目『1,5』を 1 として読みました"}},
      {"HTML without a table: the plain text", "<p>5</p>", "5\n6\n", {"系列1: 5 6"}, {}},
      {"an empty HTML table: the plain text", "<table><tr><td></td></tr></table>", "x\n7\n", {"x: 7"}, {}},
      {"a cell before any row, tags left open", "<table><td>k<tr><td>9", "", {"k: 9"}, {}},
      // A merged cell takes its place in the rows below: their cells stand
      // right of it, as the spreadsheet shows them.
      {"merged cells across rows and columns",
       "<table><tr><td>組</td><td>国語</td><td>数学</td></tr>"
       "<tr><td rowspan=2>1組</td><td>70</td><td>60</td></tr><tr><td>80</td><td>65</td></tr>"
       "<tr><td rowspan=\"2\" colspan=\"2\">2組</td><td>90</td></tr><tr><td>95</td></tr>"
       "<tr><td>3組</td><td>40</td><td>45</td></tr></table>",
       "", {"組: 1", "国語: 70 80", "数学: 60 65 90 95 45"},
       {"組：2 行 1 列目『1組』を 1 として読みました",
        "組：3 行 1 列目 が空白のため、4 行 1 列目 から下の 2 個は読みませんでした",
        "国語：4 行 2 列目 が空白のため、6 行 2 列目 から下の 1 個は読みませんでした"}},
      // The value a spreadsheet writes beside what it shows, as ① reads
      // the stored value: LibreOffice's sdval, the x:num of others.
      {"values beside the texts shown",
       "<table><tr><td>a</td><td>b</td></tr>"
       "<tr><td sdval=\"3.14159\" sdnum=\"1033;0;0.00\">3.14</td><td align=right x:num=\"1500\">1,500</td></tr>"
       "<tr><td sdval=\"45383\" sdnum=\"1041;0;YYYY/MM/DD\">2024/04/01</td><td x:num>12</td></tr>"
       "<tr><td sdval=\"x\">7</td><td x:num=\"\">8</td></tr>"
       "<tr><td>1,500</td><td x:num='2.5E-3'>0.25%</td></tr></table>",
       "", {"a: 3.14159 45383 7 1", "b: 1500 12 8 0.0025"}, {"a：5 行 1 列目『1,500』を 1 として読みました"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Pasted pasted = paste(c.html, c.plain);
    EXPECT_EQ(pasted.series(), c.series);
    EXPECT_EQ(pasted.notes(), c.notes);
    EXPECT_EQ(text_form(pasted.data.title), "貼り付けたデータ");
    EXPECT_EQ(pasted.data.sheet, "貼り付けたデータ");
  }
}

// 12 series of 500 values at most; the rest is told, once for the columns
// and once for the rows.
TEST(PastedBlock, TellsWhatIsLeftOut) {
  std::string plain;
  for (int row = 0; row <= 503; ++row) {
    for (int column = 1; column <= 14; ++column) {
      if (column > 1) plain += '\t';
      plain += std::to_string(row == 0 ? -column : row);
    }
    plain += "\n";
  }
  const Pasted numbers = paste("", plain);
  EXPECT_EQ(numbers.data.series.at(0).count(), 500);
  EXPECT_EQ(numbers.data.series.at(0).values[0], -1);  // no name row: the first row is values
  EXPECT_EQ(numbers.notes(), (std::vector<std::string>{
                                 "貼り付けたデータ 1 行 13 列目 から右の 2 列は読みませんでした（系列は 12 個まで）",
                                 "貼り付けたデータ 501 行 1 列目 から下の 4 行は読みませんでした（値は 500 個まで）",
                             }));

  const Pasted named = paste("", "名前\n" + plain);
  EXPECT_EQ(named.data.series.at(0).count(), 500);
  EXPECT_EQ(named.notes().back(), "貼り付けたデータ 502 行 1 列目 から下の 4 行は読みませんでした（値は 500 個まで）");
}

TEST(PastedBlock, FailuresSayWhatToDo) {
  ReadLimits small;
  small.max_text_bytes = 64;
  small.max_string_bytes = 16;
  const struct {
    const char* what;
    std::string html, plain;
    ReadLimits limits;
    std::string message;
  } cases[] = {
      {"nothing", "", "", {},
       "クリップボードに貼り付けられる表がありません。表計算ソフトや Web ページで表の範囲を選んでコピーしてから、もう一度貼り付けてください。"},
      {"blanks only", "<table><tr><td> </td></tr></table>", "\t\n\n", {},
       "クリップボードに貼り付けられる表がありません。表計算ソフトや Web ページで表の範囲を選んでコピーしてから、もう一度貼り付けてください。"},
      {"too much", "", std::string(65, '1'), small,
       "貼り付けた表が大きすぎるため読み込みません（64 バイト を超えます）。名前と値の列だけを選んで、コピーし直してください。"},
      {"a cell too long in HTML", "<table><tr><td>" + std::string(17, 'x') + "</td></tr></table>", "", small,
       "貼り付けた表が大きすぎるため読み込みません（1 行 1 列目の文字列が 16 バイト を超えます）。名前と値の列だけを選んで、コピーし直してください。"},
      {"a quote never closed", "", "a\n\"1\n", {},
       "貼り付けた表のセル 2 行 1 列目 を読めません（引用符「\"」が閉じられていません）。表計算ソフトで開いて保存し直してください。"},
      {"a number too large", "", "a\n1e999\n", {}, "貼り付けた表のセル 2 行 1 列目 の数値が大きすぎます。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failure(c.html, c.plain, c.limits), c.message);
  }
}

// Hostile tables end in time and in little memory: spans, rows and tags
// without end.
TEST(PastedBlock, HostileTablesStayBounded) {
  std::string spans = "<table><tr>";
  for (int i = 0; i < 2000; ++i) spans += "<td colspan=99999999999>x</td>";
  EXPECT_EQ(paste(spans + "<tr><td>1", "").series(), std::vector<std::string>{"x: 1"});

  std::string merged = "<table><tr><td>a</td></tr>";
  for (int i = 0; i < 100000; ++i) merged += "<tr><td rowspan=99999999 colspan=1000>1</td></tr>";
  EXPECT_EQ(paste(merged, "").data.series.at(0).count(), 1);  // each row's cell pushed right of the one above

  std::string rows = "<table><tr><td>a</td></tr>";
  for (int i = 0; i < 200000; ++i) rows += "<tr><td>1</td></tr>";
  EXPECT_EQ(paste(rows, "").data.series.at(0).count(), 500);

  EXPECT_EQ(failure("<table><tr><td x='" + std::string(1 << 20, 'a'), ""),
            "クリップボードに貼り付けられる表がありません。表計算ソフトや Web ページで表の範囲を選んでコピーしてから、もう一度貼り付けてください。");
  EXPECT_EQ(paste("<table><script>" + std::string(1000, '<') + "</table>", "1").series(), std::vector<std::string>{"系列1: 1"});
  // Bare ampersands: each looked at once, until the cell is too long.
  EXPECT_EQ(failure("<table><tr><td>" + std::string(2u << 20, '&'), ""),
            "貼り付けた表が大きすぎるため読み込みません（1 行 1 列目の文字列が 1 MiB を超えます）。"
            "名前と値の列だけを選んで、コピーし直してください。");
}

}  // namespace
}  // namespace hakohige

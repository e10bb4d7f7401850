// Text files as workbooks of one sheet: encodings, delimiters, quoting,
// typing, and how far they are read.
#include <gtest/gtest.h>

#include <iconv.h>

#include <memory>

#include "generated_source.h"
#include "loaded_bytes.h"
#include "series.h"
#include "temp_dir.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

using test_support::column_of;
using test_support::GeneratedSource;
using test_support::load_bytes;
using test_support::load_message;
using test_support::TempDir;

// UTF-8 text in another encoding, through iconv as a writer would.
std::string encoded(const std::string& utf8, const char* encoding) {
  iconv_t cd = iconv_open(encoding, "UTF-8");
  std::string out(utf8.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* at = out.data();
  std::size_t in_left = utf8.size(), out_left = out.size();
  const std::size_t result = iconv(cd, &in, &in_left, &at, &out_left);
  iconv_close(cd);
  EXPECT_NE(result, static_cast<std::size_t>(-1)) << encoding;
  out.resize(out.size() - out_left);
  return out;
}

Imported load(const std::string& bytes, const std::string& name = "成績.csv", ReadLimits limits = {}) {
  return load_bytes(bytes, name, "サンプル", limits);  // a text file has one sheet, read whatever the name
}

std::string message_of(ByteSource& source, const std::string& name, ReadLimits limits = {}) {
  return load_message(source, name, "", limits);
}

std::string message_of(const std::string& bytes, const std::string& name = "成績.csv", ReadLimits limits = {}) {
  return load_message(bytes, name, "", limits);
}

const std::string kSheet =
    "数学の小テスト,１組,２組\r\n"
    "点,80,81\r\n"
    ",45,\"7,6\"\r\n"
    ",62,78\r\n";

TEST(TextBook, ReadsEveryEncodingAlike) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", kSheet},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + kSheet},
      {"UTF-16LE with BOM", "\xFF\xFE" + encoded(kSheet, "UTF-16LE")},
      {"UTF-16BE with BOM", "\xFE\xFF" + encoded(kSheet, "UTF-16BE")},
      {"Shift_JIS", encoded(kSheet, "CP932")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Imported loaded = load(c.bytes);
    const DataSet& s = loaded.data;
    EXPECT_EQ(loaded.data.sheet, "成績");
    EXPECT_EQ(s.title, CellValue::of_text("数学の小テスト"));
    EXPECT_EQ(s.unit, CellValue::of_text("点"));
    EXPECT_EQ(column_of(s, 0).name, CellValue::of_text("１組"));
    EXPECT_EQ(column_of(s, 1).name, CellValue::of_text("２組"));
    ASSERT_EQ(column_of(s, 0).count(), 3);
    EXPECT_EQ(column_of(s, 0).cells[0], CellValue::of_number(80));
    EXPECT_EQ(column_of(s, 0).values[2], 62);
    EXPECT_EQ(column_of(s, 1).cells[1], CellValue::of_text("7,6"));
    EXPECT_EQ(column_of(s, 1).values[1], 7);
    ASSERT_EQ(loaded.report.notes.size(), 1u);
    EXPECT_EQ(note_message(loaded.report.notes[0]), "２組：C3『7,6』を 7 として読みました");
  }
}

// FF FE 00 00 is the BOM of UTF-32LE, and that of UTF-16LE whose first
// character is U+0000, as a spreadsheet exported one: what follows tells
// (UTF-32 is refused, below).
TEST(TextBook, TellsUtf16FromUtf32AfterTheSameBom) {
  const Imported loaded = load("\xFF\xFE" + encoded(std::string(1, '\0') + kSheet, "UTF-16LE"));
  EXPECT_EQ(loaded.data.title, CellValue::of_text(std::string(1, '\0') + "数学の小テスト"));
  EXPECT_EQ(column_of(loaded.data, 1).count(), 3);
  EXPECT_EQ(column_of(loaded.data, 1).values[2], 78);
}

TEST(TextBook, FindsTheDelimiterAndFollowsTheQuotes) {
  const struct {
    const char* what;
    const char* name;
    std::string bytes;
  } cases[] = {
      {"comma", "a.csv", "T,x,y\nU,1,2\n"},
      {"tab", "a.csv", "T\tx\ty\nU\t1\t2\n"},
      {"semicolon with decimal commas", "a.csv", "T;x;y\nU;1;2\n;1,5;2,5\n"},
      {"tab in a .txt without a second column", "a.txt", "T\tx\ty\nU\t1\t2"},
      {"quoted delimiter and line break", "a.csv", "T,\"x\",y\n\"U\r\nV\",1,\"2\"\n"},
      {"CR line ends", "a.csv", "T,x,y\rU,1,2\r"},
      {"commas in the title only", "a.tsv", "T, with, commas\tx\ty\nU\t1\t2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Imported loaded = load(c.bytes, c.name);
    EXPECT_EQ(column_of(loaded.data, 0).name, CellValue::of_text("x"));
    EXPECT_EQ(column_of(loaded.data, 1).name, CellValue::of_text("y"));
    EXPECT_EQ(column_of(loaded.data, 1).values[0], 2);
  }
  const Imported quoted = load("\"a \"\"b\"\" c\",\"\",x\"y\n\"U\"junk,1,2\n\n,3\n");
  EXPECT_EQ(quoted.data.title, CellValue::of_text("a \"b\" c"));
  EXPECT_EQ(column_of(quoted.data, 0).name, CellValue::empty());  // "" is an empty field
  EXPECT_EQ(column_of(quoted.data, 1).name, CellValue::of_text("x\"y"));
  EXPECT_EQ(quoted.data.unit, CellValue::of_text("Ujunk"));
  EXPECT_EQ(column_of(quoted.data, 1).count(), 1);  // the empty line ends the series
}

TEST(TextBook, TypesFieldsAsASpreadsheetOpeningTheFile) {
  const Imported loaded = load("t,x\n,85\n, 12 \n,-1.5e2\n,+7\n,.5\n,８５\n,1,500\n,\"3\"\n,0x10\n,inf\n,1e-400\n");
  const DataSet& s = loaded.data;
  // A number written otherwise than its shortest form keeps its writing.
  const CellValue expected[] = {CellValue::of_number(85),   CellValue::of_number(12),
                                CellValue::of_written_number(-150, "-1.5e2"),
                                CellValue::of_number(7),    CellValue::of_written_number(0.5, ".5"), CellValue::of_text("８５"),
                                CellValue::of_number(1),    CellValue::of_number(3),   CellValue::of_text("0x10"),
                                CellValue::of_text("inf"),  CellValue::of_text("1e-400")};
  ASSERT_EQ(column_of(s, 0).count(), 11);
  for (std::size_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(column_of(s, 0).cells[n], expected[n]) << n;
  EXPECT_EQ(column_of(s, 0).values[5], 85);
  // "inf" gives no number, "0x10" only its 0; "1,500" is split at its comma.
  std::vector<std::string> notes;
  for (const ImportNote& note : loaded.report.notes) notes.push_back(note_message(note));
  EXPECT_EQ(notes, (std::vector<std::string>{"x：文字のセル 1 個（inf 1）を 0 として読みました",
                                             "x：B10『0x10』を 0 として読みました"}));
}

TEST(TextBook, ReadsNoFurtherThanRow501) {
  // A gibibyte of short lines: read to row 501, not to the end.
  GeneratedSource lines("t,x\n", ",1,,,,,,,,,,,,,,,,,,\n", 1ull << 30);
  EXPECT_EQ(column_of(ImportDataSheet(lines, "big.csv", "").data, 0).count(), 500);
  EXPECT_LT(lines.bytes_read(), 512u << 10);
}

TEST(TextBook, BoundsWhatItReads) {
  GeneratedSource commas("", ",", 1ull << 30);
  EXPECT_EQ(message_of(commas, "commas.csv"),
            "ファイル「commas.csv」が大きすぎるため読み込みません（読み込む範囲が 64 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。");
  EXPECT_LT(commas.bytes_read(), (64u << 20) + (256u << 10));
  GeneratedSource long_line("t,x,,,,,,,,,,,,,", "y", 100u << 20);  // 100 MB in column 15
  EXPECT_EQ(message_of(long_line, "line.csv"),
            "ファイル「line.csv」が大きすぎるため読み込みません（読み込む範囲が 64 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。");
  GeneratedSource long_field("t,", "y", 100u << 20);
  EXPECT_EQ(message_of(long_field, "field.csv"),
            "ファイル「field.csv」が大きすぎるため読み込みません（セル B1 の文字列が 1 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。");
}

TEST(TextBook, SaysWhatIsWrongWithTheText) {
  const struct {
    const char* what;
    std::string bytes;
    const char* name;
    const char* message;
  } cases[] = {
      {"a quote never closed", "t,x\n,1\n,\"2\n,3\n", "q.csv",
       "ファイル「q.csv」のシート「q」のセル B3 を読めません（引用符「\"」が閉じられていません）。表計算ソフトで開いて保存し直してください。"},
      {"neither UTF-8 nor Shift_JIS", "t,x\n,\x81\x20\n", "e.csv",
       "ファイル「e.csv」の文字コードが UTF-8 でも Shift_JIS でもありません。表計算ソフトで「CSV UTF-8」の形式で保存し直してください。"},
      {"UTF-32 with a BOM", encoded("\uFEFFt,x\n,1\n", "UTF-32LE"), "u.csv",
       "ファイル「u.csv」の文字コードが UTF-8 でも Shift_JIS でもありません。表計算ソフトで「CSV UTF-8」の形式で保存し直してください。"},
      {"UTF-32BE with a BOM", encoded("\uFEFFt,x\n,1\n", "UTF-32BE"), "u.csv",
       "ファイル「u.csv」の文字コードが UTF-8 でも Shift_JIS でもありません。表計算ソフトで「CSV UTF-8」の形式で保存し直してください。"},
      {"UTF-16 without a BOM", encoded("t,x\n,1\n", "UTF-16LE"), "u.csv",
       "ファイル「u.csv」の文字コードが UTF-8 でも Shift_JIS でもありません。表計算ソフトで「CSV UTF-8」の形式で保存し直してください。"},
      {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "p.csv",
       "「p.csv」は読み込める形式のファイルではありません。表計算ソフトで .xlsx か .csv の形式で保存し直してください。"},
      {"binary bytes", std::string("t,x\n\0\x01\x02", 7), "b.dat",
       "「b.dat」は読み込める形式のファイルではありません。表計算ソフトで .xlsx か .csv の形式で保存し直してください。"},
      {"text named .xlsx", "t,x\n,1\n", "t.xlsx",
       "「t.xlsx」は .xlsx 形式のワークブックではありません（zip 形式のファイルではありません）。"},
      {"text named .ods", "t,x\n,1\n", "t.ods",
       "「t.ods」は .ods 形式のワークブックではありません（zip 形式のファイルではありません）。"},
      {"a .numbers document", "\x01\x02", "n.numbers",
       "「n.numbers」は .numbers 形式の書類のため読み込めません。作ったアプリで .xlsx か .csv の形式に書き出してください。"},
      {"a number too large", "t,x\n,1\n,1e999\n", "big.csv",
       "ファイル「big.csv」のシート「big」のセル B3 の数値が大きすぎます。"},
  };
  for (const auto& c : cases) EXPECT_EQ(message_of(c.bytes, c.name), c.message) << c.what;
}

TEST(TextBook, ListsItsOneSheetUnderTheFilesName) {
  const TempDir dir;
  test_support::write_bytes(dir / "3年 成績.CSV", kSheet);
  EXPECT_EQ(list_sheets(dir / "3年 成績.CSV").names, (std::vector<std::string>{"3年 成績"}));
}

}  // namespace
}  // namespace hakohige

// .xls workbooks (BIFF8 in a compound file): each kind of cell record, the
// shared strings across CONTINUE records, streams in the mini stream and
// outside it, and what cannot be read, named down to the cell.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/open_book.h"
#include "workbook/workbook_error.h"
#include "loaded_bytes.h"
#include "xls_fixture.h"

namespace hakohige {
namespace {

using test_support::XlsWriter;

std::string le16(std::uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// A cell record's head: row and column from 0, then the format.
std::string head(int row, int column) { return le16(row - 1) + le16(column - 1) + le16(0x0F); }

std::vector<CellValue> row_of(const std::string& bytes, const std::string& sheet, int row, int columns) {
  MemorySource source(bytes);
  const std::unique_ptr<Book> book = open_book(source, "book.xls", ReadLimits{});
  const std::unique_ptr<SheetCells> cells = book->read_window(sheet, 10, columns);
  std::vector<CellValue> values;
  for (int c = 1; c <= columns; ++c) values.push_back(cells->value(row, c));
  return values;
}

std::string message_of(const std::string& bytes, const std::string& sheet = "Data", const ReadLimits& limits = {}) {
  return test_support::load_message(bytes, "book.xls", sheet, limits);
}

TEST(XlsBook, ReadsEachKindOfCellRecord) {
  XlsWriter w;
  w.sheet("Data")
      .number(1, 1, 0.1)
      .rk(1, 2, (5u << 2) | 2)                 // the integer 5
      .rk(1, 3, (125u << 2) | 3)               // 125 / 100
      .rk(1, 4, 0x3FF80000)                    // the high half of 1.5
      .rk(1, 5, static_cast<std::uint32_t>(-3 * 4) | 2)
      .text(1, 6, "共有の文字")
      .label(1, 7, "セルの文字")
      .formula_number(1, 8, 42)
      .formula_text(1, 9, "式の結果")
      .record(0x0205, head(1, 10) + std::string("\x01\x00", 2))   // TRUE
      .record(0x0205, head(1, 11) + std::string("\x07\x01", 2))   // #DIV/0!
      .record(0x00BD, le16(0) + le16(11) + le16(0x0F) + le32((7u << 2) | 2) + le16(0x0F) + le32((8u << 2) | 2) +
                          le16(12));  // MULRK: L1 and M1
  const std::vector<CellValue> expected = {
      CellValue::of_number(0.1),         CellValue::of_number(5),          CellValue::of_number(1.25),
      CellValue::of_number(1.5),         CellValue::of_number(-3),         CellValue::of_text("共有の文字"),
      CellValue::of_text("セルの文字"),  CellValue::of_number(42),         CellValue::of_text("式の結果"),
      CellValue::of_boolean(true),       CellValue::of_error("#DIV/0!"),   CellValue::of_number(7),
      CellValue::of_number(8),           CellValue::empty(),
  };
  EXPECT_EQ(row_of(w.bytes(), "Data", 1, 14), expected);
}

// Strings split across CONTINUE records, where each record that goes on
// with characters starts with its own flags byte; a big workbook keeps its
// stream outside the mini stream.
TEST(XlsBook, ReadsSharedStringsAcrossRecordsAndStreamsOfAnySize) {
  for (const std::size_t record_bytes : {std::size_t{8224}, std::size_t{11}, std::size_t{12}}) {
    for (const int values : {3, 500}) {
      SCOPED_TRACE(testing::Message() << record_bytes << " bytes a record, " << values << " values");
      XlsWriter w;
      w.sst_record_bytes(record_bytes);
      w.sheet("サンプル").text(1, 1, "ほかのシート");
      w.sheet("データ１").text(1, 1, "身長").text(2, 1, "cm").text(1, 2, "１組").text(1, 3, "欠席の多い組");
      for (int n = 1; n <= values; ++n) w.number(n + 1, 2, n).text(n + 1, 3, n % 2 == 0 ? "欠席" : "１５０");
      const std::string bytes = w.bytes();
      MemorySource source(bytes);
      const auto [data, report] = ImportDataSheet(source, "book.xls", "データ1");  // found ignoring width
      EXPECT_EQ(data.sheet, "データ１");
      EXPECT_EQ(data.title, CellValue::of_text("身長"));
      EXPECT_EQ(data.unit, CellValue::of_text("cm"));
      ASSERT_EQ(data.series.size(), 2u);
      EXPECT_EQ(data.series[1].name, CellValue::of_text("欠席の多い組"));
      EXPECT_EQ(data.series[0].count(), values);
      EXPECT_EQ(data.series[0].values.back(), values);
      EXPECT_EQ(data.series[1].values[0], 150);
      EXPECT_EQ(data.series[1].values[1], 0);
      ASSERT_EQ(report.notes.size(), 1u);
      EXPECT_EQ(report.notes[0].cells.size(), static_cast<std::size_t>(values / 2));
      EXPECT_EQ(note_message(report.notes[0]), "欠席の多い組：文字のセル " + std::to_string(values / 2) + " 個（欠席 " +
                                                   std::to_string(values / 2) + "）を 0 として読みました");
    }
  }
}

TEST(XlsBook, SaysWhatCannotBeRead) {
  XlsWriter good;
  good.sheet("Data").text(1, 1, "t").text(1, 2, "a").number(2, 2, 1);
  const std::string good_bytes = good.bytes();
  const std::string biff5_bof = test_support::biff_record(0x0809, le16(0x0500) + le16(0x0005) + std::string(4, '\0'));
  XlsWriter filepass = good;
  filepass.global(0x002F, le16(1) + std::string(52, '\0'));
  XlsWriter missing_string;
  missing_string.sheet("Data").text(1, 1, "t").text(1, 2, "a").record(0x00FD, head(2, 2) + le32(7));
  XlsWriter short_cell;
  short_cell.sheet("Data").text(1, 1, "t").text(1, 2, "a").record(0x0203, head(3, 2) + "\x01");
  XlsWriter not_a_number;
  not_a_number.sheet("Data").text(1, 1, "t").text(1, 2, "a").number(2, 2, std::numeric_limits<double>::infinity());
  XlsWriter chart;
  chart.sheet("Data").text(1, 1, "t");
  chart.sheet("グラフ");
  std::string chart_stream = chart.workbook_stream();
  // The second BOUNDSHEET's type byte, after its 4-byte header and offset
  // and its visibility: a chart.
  const std::size_t second = chart_stream.find(std::string("\x85\x00", 2), chart_stream.find(std::string("\x85\x00", 2)) + 1);
  chart_stream[second + 4 + 5] = '\x02';

  const struct {
    const char* what;
    std::string bytes;
    const char* sheet;
    const char* message;
  } cases[] = {
      {"a password (FILEPASS)", filepass.bytes(), "Data",
       "ワークブック「book.xls」はパスワードで保護されています。保護を外して保存し直してください。"},
      {"an encrypted package", test_support::compound_file_bytes({{u"EncryptionInfo", "x"}, {u"EncryptedPackage", "x"}}),
       "Data", "ワークブック「book.xls」はパスワードで保護されています。保護を外して保存し直してください。"},
      {"BIFF5", test_support::compound_file_bytes({{u"Book", biff5_bof}}), "Data",
       "「book.xls」は .xls より古い形式（1997 年より前）のワークブックです。表計算ソフトで .xlsx 形式で保存し直してください。"},
      {"BIFF5 in a Workbook stream", test_support::compound_file_bytes({{u"Workbook", biff5_bof}}), "Data",
       "「book.xls」は .xls より古い形式（1997 年より前）のワークブックです。表計算ソフトで .xlsx 形式で保存し直してください。"},
      {"a document of another kind", test_support::compound_file_bytes({{u"WordDocument", "x"}}), "Data",
       "「book.xls」は読み込める形式のファイルではありません。表計算ソフトで .xlsx か .csv の形式で保存し直してください。"},
      {"cut short", good_bytes.substr(0, 1500), "Data",
       "ワークブック「book.xls」は壊れています（ミニストリームがファイルの外のセクター 3 を指しています。途中で切れている可能性があります）。"
       "表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
      {"cut in the header", good_bytes.substr(0, 300), "Data",
       "ワークブック「book.xls」は壊れています（複合ファイルのヘッダーが途中で切れています）。表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
      {"no such sheet", good_bytes, "データ１", "ワークブック「book.xls」にシート「データ１」がありません（あるシート：「Data」）。"},
      {"a chart sheet", test_support::compound_file_bytes({{u"Workbook", chart_stream}}), "グラフ",
       "ワークブック「book.xls」のシート「グラフ」はワークシートではありません（グラフシートなど）。"},
      {"a shared string that is not there", missing_string.bytes(), "Data",
       "ワークブック「book.xls」のシート「Data」のセル B2 を読めません（共有文字列の 7 番がありません）。表計算ソフトで開いて保存し直してください。"},
      {"a cell record cut short", short_cell.bytes(), "Data",
       "ワークブック「book.xls」のシート「Data」のセル B3 を読めません（レコードが短すぎます）。表計算ソフトで開いて保存し直してください。"},
      {"an infinite number", not_a_number.bytes(), "Data",
       "ワークブック「book.xls」のシート「Data」のセル B2 を読めません（数値が正しくありません）。表計算ソフトで開いて保存し直してください。"},
  };
  for (const auto& c : cases) EXPECT_EQ(message_of(c.bytes, c.sheet), c.message) << c.what;
}

TEST(XlsBook, KeepsToTheLimits) {
  XlsWriter w;
  w.sheet("Data").text(1, 1, std::string(3000, 'a')).text(1, 2, std::string(3000, 'b')).label(2, 2, std::string(3000, 'c'));
  ReadLimits limits;
  limits.max_text_bytes = 7000;
  EXPECT_EQ(message_of(w.bytes(), "Data", limits),
            "ワークブック「book.xls」のシート「Data」の部品「Workbook」が大きすぎるため読み込みません（文字列の合計が 7000 バイト を超えます）。"
            "データのシートだけを新しいブックに写して保存してください。");
  limits.max_text_bytes = 9000;
  EXPECT_EQ(message_of(w.bytes(), "Data", limits), "no error");
  limits.max_shared_strings = 1;
  EXPECT_EQ(message_of(w.bytes(), "Data", limits),
            "ワークブック「book.xls」のシート「Data」の部品「Workbook」が大きすぎるため読み込みません（共有文字列の数が上限 1 を超えます）。"
            "データのシートだけを新しいブックに写して保存してください。");
}

}  // namespace
}  // namespace hakohige

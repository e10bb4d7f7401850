// Hostile files for the readers of text, .ods and .xls, as the issue lists
// them: a gibibyte of commas, a line of 100 MB, a quote never closed,
// repeat bombs, cut files and broken chains. Each is its own test, so that
// CTest runs it in a process of its own and the peak memory of the process
// is the peak of that load: under 256 MiB, whatever the file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <memory>

#include "generated_source.h"
#include "workbook/package/byte_source.h"
#include "workbook/import.h"
#include "workbook/workbook_error.h"
#include "xls_fixture.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using test_support::GeneratedSource;
using test_support::XlsWriter;

constexpr std::uint64_t kGibibyte = 1ull << 30;

// The sanitizers' shadow memory and quarantine make the peak meaningless.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string ods(const std::string& rows) {
  return test_support::zip_bytes(
      {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
       {"content.xml",
        "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'"
        " xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0'"
        " xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><office:body><office:spreadsheet>"
        "<table:table table:name='Data'>" +
            rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

const std::string kTitleRow =
    "<table:table-row><table:table-cell office:value-type='string'><text:p>t</text:p></table:table-cell>"
    "<table:table-cell office:value-type='string'><text:p>x</text:p></table:table-cell>"
    "<table:table-cell office:value-type='string' table:number-columns-repeated='11'><text:p>y</text:p></table:table-cell>"
    "</table:table-row>";

// A .xls of one sheet with values in B2:B600, its stream outside the mini
// stream, with `change` applied to the compound file's bytes.
std::string xls(const std::function<void(std::string&)>& change = {}) {
  XlsWriter w;
  w.sheet("Data").text(1, 1, "t").text(1, 2, "x");
  for (int n = 2; n <= 600; ++n) w.number(n, 2, n);
  std::string bytes = w.bytes();
  if (change) change(bytes);
  return bytes;
}

void set32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct Hostile {
  const char* name;
  const char* file;  // its name gives the text reader the sheet's name
  std::function<std::unique_ptr<ByteSource>()> bytes;
  std::string outcome;  // the message, or "loads"
};

// The case by its name, in the names of the tests too.
void PrintTo(const Hostile& c, std::ostream* out) { *out << c.name; }

std::unique_ptr<ByteSource> generated(std::string head, std::string pattern, std::uint64_t size) {
  return std::make_unique<GeneratedSource>(std::move(head), std::move(pattern), size);
}

// The bytes stay alive with the source.
class HeldSource final : public ByteSource {
 public:
  explicit HeldSource(std::string bytes) : bytes_(std::move(bytes)), source_(bytes_) {}
  std::uint64_t size() const override { return source_.size(); }
  std::size_t read_at(std::uint64_t offset, std::span<char> out) override { return source_.read_at(offset, out); }

 private:
  std::string bytes_;
  MemorySource source_;
};

std::unique_ptr<ByteSource> held(std::string bytes) { return std::make_unique<HeldSource>(std::move(bytes)); }

const std::string kData = "データのシートだけを新しいブックに写して保存してください。";
const std::string kSaveAgain = "表計算ソフトで開いて保存し直すか、新しい写しをもらってください。";

class HostileReaders : public testing::TestWithParam<Hostile> {};

TEST_P(HostileReaders, EndInAMessageOrALoadWithinBounds) {
  const Hostile& c = GetParam();
  const std::unique_ptr<ByteSource> source = c.bytes();
  std::string outcome = "loads";
  try {
    ImportDataSheet(*source, c.file, "Data");
  } catch (const WorkbookError& e) {
    outcome = japanese_message(e);
  }
  EXPECT_EQ(outcome, c.outcome);

  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &usage), 0);
  const long peak_mib = usage.ru_maxrss / 1024;
  std::cout << c.name << ": peak " << peak_mib << " MiB\n";
  if (!kSanitized) {
    EXPECT_LT(peak_mib, 256);
  }
}

const Hostile kCases[] = {
    {"csv_gibibyte_of_commas", "commas.csv", [] { return generated("", ",", kGibibyte); },
     "ファイル「commas.csv」が大きすぎるため読み込みません（読み込む範囲が 64 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。"},
    {"csv_gibibyte_of_commas_in_utf16", "commas.csv", [] { return generated("\xFF\xFE", std::string(",\0", 2), kGibibyte); },
     "ファイル「commas.csv」が大きすぎるため読み込みません（読み込む範囲が 64 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。"},
    {"csv_line_of_100_MB", "line.csv", [] { return generated("t,x\n,1\n,", "y", 100u << 20); },
     "ファイル「line.csv」が大きすぎるため読み込みません（セル B3 の文字列が 1 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。"},
    {"csv_line_of_100_MB_right_of_the_window", "line.csv", [] { return generated("t,x\n,1,,,,,,,,,,,,,", "y", 100u << 20); },
     "ファイル「line.csv」が大きすぎるため読み込みません（読み込む範囲が 64 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。"},
    {"csv_quote_never_closed", "quote.csv", [] { return generated("t,x\n,\"", "a,b\n", kGibibyte); },
     "ファイル「quote.csv」が大きすぎるため読み込みません（セル B2 の文字列が 1 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。"},
    {"csv_quote_never_closed_right_of_the_window", "quote.csv", [] { return generated("t,x\n,1,,,,,,,,,,,,\"", "a,\n", kGibibyte); },
     "ファイル「quote.csv」が大きすぎるため読み込みません（読み込む範囲が 64 MiB を超えます）。データのシートだけを新しいブックに写して保存してください。"},
    {"csv_window_full_of_long_fields", "long.csv",
     [] {
       std::string line;
       for (int column = 0; column < 13; ++column) line += (column > 0 ? "," : "") + std::string(9600, column == 0 ? 't' : 'x');
       return generated("", line + "\n", 501 * (line.size() + 1));
     },
     "loads"},
    {"csv_gibibyte_of_line_feeds", "feeds.csv", [] { return generated("t,x\n,1\n", "\n", kGibibyte); }, "loads"},
    {"ods_rows_repeated_1048576", "rows.ods",
     [] {
       return held(ods(kTitleRow + "<table:table-row table:number-rows-repeated='1048576'><table:table-cell/>"
                                   "<table:table-cell office:value-type='float' office:value='7' "
                                   "table:number-columns-repeated='16384'/></table:table-row>"));
     },
     "loads"},
    {"ods_columns_repeated_bomb_of_long_texts", "columns.ods",
     [] {
       return held(ods(kTitleRow + "<table:table-row table:number-rows-repeated='1048576'><table:table-cell/>"
                                   "<table:table-cell office:value-type='string' table:number-columns-repeated='1000000000'><text:p>" +
                       std::string(1u << 20, 'z') + "</text:p></table:table-cell></table:table-row>"));
     },
     "loads"},  // one text, shared by every cell it covers
    {"ods_cut_short", "cut.ods",
     [] {
       const std::string whole = ods(kTitleRow);
       return held(whole.substr(0, whole.size() / 2));
     },
     "ワークブック「cut.ods」は壊れています（zip の目録が見つかりません。途中で切れている可能性があります）。表計算ソフトで開いて保存し直すか、新しい写しをもらってください。"},
    {"xls_cut_short", "cut.xls", [] { return held(xls().substr(0, 6000)); },
     "ワークブック「cut.xls」は壊れています（ストリームの割り当てがファイルの外のセクター 11 を指しています。途中で切れている可能性があります）。" + kSaveAgain},
    {"xls_chain_in_a_loop", "loop.xls",
     [] { return held(xls([](std::string& b) { set32(b, 512 + 2 * 4, 2); })); },  // the stream's first sector points to itself
     "ワークブック「loop.xls」は壊れています（ストリームの割り当ての連なりが循環しています）。" + kSaveAgain},
    {"xls_fat_larger_than_the_file", "fat.xls", [] { return held(xls([](std::string& b) { set32(b, 44, 0x7FFFFFFF); })); },
     "ワークブック「fat.xls」は壊れています（割り当て表（FAT）がファイルより大きいと書かれています）。" + kSaveAgain},
    {"xls_four_billion_shared_strings", "sst.xls",
     [] {
       XlsWriter w;
       w.sheet("Data").text(1, 1, "t");
       std::string stream = w.workbook_stream();
       set32(stream, stream.find(std::string("\xFC\x00", 2)) + 8, 0xFFFFFFFF);  // cstUnique
       return held(test_support::compound_file_bytes({{u"Workbook", stream}}));
     },
     "ワークブック「sst.xls」のシート「Data」の部品「Workbook」が大きすぎるため読み込みません（共有文字列の数が上限 2097152 を超えます）。" + kData},
    {"xls_record_past_the_stream", "record.xls",
     [] {
       XlsWriter w;
       w.sheet("Data").text(1, 1, "t").record(0x0203, std::string(14, '\0'));
       std::string stream = w.workbook_stream();
       stream.resize(stream.size() - 10);  // the sheet's EOF and the end of its last cell
       return held(test_support::compound_file_bytes({{u"Workbook", stream}}));
     },
     "ワークブック「record.xls」のシート「Data」の部品「Workbook」が壊れています（レコードが途中で切れています、95 バイト目）。" + kSaveAgain},
};

std::string case_name(const testing::TestParamInfo<Hostile>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, HostileReaders, testing::ValuesIn(kCases), case_name);

}  // namespace
}  // namespace hakohige

// The program as users run it from the command line, on the bundled workbook.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "case_table.h"
#include "temp_dir.h"
#include "xls_fixture.h"
#include "xlsx_fixture.h"
#include "zip_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(HAKOHIGE_BINARY_DIR) / "app" / "hakohige";
const fs::path kWorkbook = fs::path(HAKOHIGE_BINARY_DIR) / "app" / "データC2.xlsx";
const char* const kSheets[] = {"サンプル", "データ１", "データ２", "データ３", "データ４", "データ５"};

struct Outcome {
  int exit_code;
  std::string out, err;
};

std::string quote(const std::string& s) {
  std::string q(1, '\'');
  for (char c : s) {
    if (c == '\'') q.append("'\\''");
    else q.push_back(c);
  }
  q.push_back('\'');
  return q;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CliTest : public ::testing::Test {
 protected:

  Outcome run(const std::vector<std::string>& args, const fs::path& program = kProgram) {
    std::string command = quote(program.string());
    for (const auto& a : args) command.append(" ").append(quote(a));
    command.append(" 2>").append(quote((dir_ / "stderr").string()));
    Outcome r{};
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;) r.out.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(dir_ / "stderr");
    return r;
  }

  hakohige::test_support::TempDir dir_;
};

TEST_F(CliTest, SummaryOfEveryBundledSheet) {
  for (const char* sheet : kSheets) {
    const Outcome r = run({"--summary", "--sheet", sheet});
    EXPECT_EQ(r.exit_code, 0) << sheet << r.err;
    EXPECT_EQ(r.out.rfind("系列名\t個数\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n", 0), 0u);
    EXPECT_GE(std::count(r.out.begin(), r.out.end(), '\n'), 3) << sheet;
  }
  const Outcome json = run({"--summary", "--json", "--sheet", "データ５"});
  EXPECT_EQ(json.exit_code, 0);
  EXPECT_NE(json.out.find("\"name\": \"12歳\", \"count\": 500"), std::string::npos);
  const Outcome sheets = run({"--sheets"});
  EXPECT_EQ(sheets.out, "サンプル\nデータ１\nデータ２\nデータ３\nデータ４\nデータ５\n");
}

TEST_F(CliTest, ExitCodesAndMessages) {
  Outcome r = run({"--summary", "--sheet", "データ６"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("データ６"), std::string::npos) << r.err;

  const fs::path missing = dir_ / "ない.xlsx";
  r = run({"--summary", "--workbook", missing.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find(missing.string()), std::string::npos) << r.err;

  r = run({"--summary", "--bogus"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("--bogus"), std::string::npos);

  r = run({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("使い方"), std::string::npos);
  r = run({"--version"});
  EXPECT_EQ(r.out.rfind("hakohige ", 0), 0u);
}

TEST_F(CliTest, ExportsEverySheetInEveryFormat) {
  for (std::size_t i = 0; i < std::size(kSheets); ++i) {
    const fs::path png = dir_ / ("sheet" + std::to_string(i) + ".png");
    const Outcome r = run({"--export", png.string(), "--sheet", kSheets[i]});
    ASSERT_EQ(r.exit_code, 0) << kSheets[i] << r.err;
    const std::string bytes = slurp(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
  }
  const fs::path svg = dir_ / "figures.svg", pdf = dir_ / "figures.pdf";
  EXPECT_EQ(run({"--export", svg.string(), "--sheet", "データ１", "--outliers", "--mean"}).exit_code, 0);
  EXPECT_NE(slurp(svg).find("最大値"), std::string::npos);  // text stays text
  EXPECT_EQ(run({"--export", pdf.string()}).exit_code, 0);
  EXPECT_EQ(slurp(pdf).substr(0, 5), "%PDF-");

  // A format the export cannot write is a usage error, found before anything is read.
  for (const char* name : {"figures.bmp", "figures"}) {
    const fs::path file = dir_ / name;
    const Outcome bad = run({"--export", file.string()});
    EXPECT_EQ(bad.exit_code, 2) << name;
    EXPECT_EQ(bad.err, "hakohige: --export のファイル「" + file.string() +
                           "」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。\n"
                           "詳しくは hakohige --help を見てください。\n");
    EXPECT_FALSE(fs::exists(file));
  }
}

TEST_F(CliTest, AMissingOrBrokenQtModuleHasItsOwnExitCode) {
  const fs::path folder = fs::canonical(dir_.path()) / "alone";
  fs::create_directory(folder);
  const fs::path program = folder / "hakohige", module = folder / "hakohige-qt.so";
  fs::copy_file(kProgram, program);
  const std::string advice = "パッケージを入れ直すか、もう一度ビルドしてください。\n";

  Outcome r = run({"--export", (dir_ / "x.png").string()}, program);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.err, "hakohige: 画面表示の部品「" + module.string() + "」がありません。" + advice);

  hakohige::test_support::write_bytes(module, "not a shared object");
  r = run({}, program);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.err.rfind("hakohige: 画面表示の部品「" + module.string() + "」を読み込めません（", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("）。" + advice)) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "x.png"));

  // The headless modes never need it.
  EXPECT_EQ(run({"--summary", "--workbook", kWorkbook.string()}, program).exit_code, 0);
}

TEST_F(CliTest, ExportsEveryTeachingView) {
  const std::vector<std::vector<std::string>> views = {
      {"--view", "horizontal"},
      {"--view", "horizontal", "--histogram", "--dots", "--outliers", "--mean"},
      {"--view", "horizontal", "--histogram", "--relative"},
      {"--view", "histograms", "--relative", "--boxes", "--shuffle", "24"},
      {"--view", "statistics"},
      {"--view", "quartiles"},
      {"--view", "frequency"},
      {"--view", "horizontal", "--histogram", "--cumulative"},
      {"--view", "methods"},
      {"--view", "coin", "--coin", "20,15", "--seed", "7"},
      {"--view", "scatter", "--mean-lines", "--line", "y=x", "--line", "y=0.5x"},
      {"--view", "correlation", "--pair", "2,1"},
      {"--view", "correlations"},
  };
  for (const char* sheet : kSheets) {
    for (std::size_t v = 0; v < views.size(); ++v) {
      const fs::path png = dir_ / ("view" + std::to_string(v) + ".png");
      std::vector<std::string> args = {"--export", png.string(), "--sheet", sheet};
      args.insert(args.end(), views[v].begin(), views[v].end());
      const Outcome r = run(args);
      ASSERT_EQ(r.exit_code, 0) << sheet << " " << views[v][1] << r.err;
      EXPECT_EQ(slurp(png).substr(1, 3), "PNG");
    }
  }
  // The list's cells against Python's statistics.mean, pvariance and pstdev
  // of 1班 and 2班, to 15 digits; text stays text in SVG.
  const fs::path svg = dir_ / "statistics.svg";
  ASSERT_EQ(run({"--export", svg.string(), "--view", "statistics"}).exit_code, 0);
  const std::string text = slurp(svg);
  for (const char* expected : {">37.1111111111111<", ">45.4320987654321<", ">6.74033372804582<", ">29.8<", ">84.76<",
                               ">9.20651942918712<", ">なし<", ">第３四分位数<"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }

  const fs::path nothing = dir_ / "nothing.png";
  Outcome r = run({"--export", nothing.string(), "--view", "quartiles", "--series", "5"});
  EXPECT_EQ(r.exit_code, 1);
  // Qt may warn before it; the message is the last line.
  EXPECT_TRUE(r.err.ends_with("hakohige: シート「サンプル」には系列 5（1 行目の系列名）がありません。"
                              "--series には系列名のある列の番号（B 列が 1）を指定してください。\n"))
      << r.err;
  r = run({"--export", nothing.string(), "--view", "horizontal", "--histogram", "0.01"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_TRUE(r.err.ends_with(
      "hakohige: 階級の幅 0.01 では階級が多すぎるか、値に比べて細かすぎます（100 個まで）。幅を大きくしてください。\n"))
      << r.err;
  r = run({"--export", nothing.string(), "--view", "vertical"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_FALSE(fs::exists(nothing));
}

// The frequency table, the coin test and the quartile methods on the
// command line: what each prints, and what it says of what it cannot use.
TEST_F(CliTest, FrequencyCoinAndMethods) {
  Outcome r = run({"--frequency", "--workbook", kWorkbook.string(), "--sheet", "データ１", "--histogram", "10,20"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "系列\t階級（以上〜未満）\t階級値\t度数\t相対度数\t累積度数\t累積相対度数");
  EXPECT_NE(r.out.find("1組\t60〜70\t65\t12\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1組\t計\t\t35\t1\t\t\n"), std::string::npos) << r.out;

  r = run({"--coin", "20,15", "--seed", "7", "--json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"n\": 20, \"k\": 15, \"p\": 0.5, \"repeat\": 1000, \"seed\": 7, \"side\": \"upper\", ", 0), 0u)
      << r.out;
  // The same counts as the page's engine gives for this seed (tests/web/engine.test.mjs).
  EXPECT_NE(r.out.find("\"counts\": [0, 0, 0, 0, 7, 14, 37, 79, 115, 155, 170, 167, 121, 79, 31, 19, 5, 1, 0, 0, 0]"),
            std::string::npos)
      << r.out;
  const Outcome again = run({"--coin", "20,15", "--seed", "7", "--json"});
  EXPECT_EQ(again.out, r.out);
  EXPECT_NE(run({"--coin", "20,15", "--seed", "8", "--json"}).out, r.out);

  r = run({"--summary", "--json", "--methods", "--workbook", kWorkbook.string(), "--sheet", "データ１"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("\"methods\": {\"textbook\": ["), std::string::npos);

  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--coin", "20"}, "--coin の値「20」は使えません（回数,表が出た回数。例: 20,15）。\n詳しくは hakohige --help を見てください。\n"},
      {{"--coin", "20,21"}, "表が出た回数 k「21」は使えません。0 から 20（回数 n）までの整数を入れてください。\n"},
      {{"--coin", "0,0"}, "回数 n「0」は使えません。1 から 1000 までの整数を入れてください。\n"},
      {{"--coin", "20,15", "--p", "3/2"}, "表が出る確率「3/2」は使えません。0 から 1 までの数か分数（0.5 や 1/2）を入れてください。\n"},
      {{"--coin", "20,15", "--level", "0"},
       "基準となる確率「0」は使えません。0 より大きく 1 より小さい数（0.05 や 0.01）を入れてください。\n"},
      {{"--coin", "2,1", "--counts", "1,2"},
       "与えられた度数「1,2」は使えません。0 回から 2 回までの 3 個の度数を、カンマか空白で区切って入れてください"
       "（空にするとシミュレーション）。\n"},
      {{"--coin", "20,15", "--seed", "-1"}, "乱数の種「-1」は使えません。0 以上の整数を入れてください。\n"},
      {{"--seed", "3"}, "--p、--repeat、--seed、--side、--level、--counts は --coin と一緒に使います。\n"
                       "詳しくは hakohige --help を見てください。\n"},
      {{"--summary", "--methods"}, "--methods は --summary --json と一緒に使います。\n詳しくは hakohige --help を見てください。\n"},
  };
  for (const auto& [args, message] : refused) {
    r = run(args);
    EXPECT_EQ(r.exit_code, 2) << args[0];
    EXPECT_EQ(r.err, "hakohige: " + message);
    EXPECT_EQ(r.out, "");
  }
}

// --pair writes a line per quantity, the rows left out on standard error;
// --transform changes the data before --summary and --pair read it.
TEST_F(CliTest, PairsAndTransforms) {
  Outcome r = run({"--pair", "1,2", "--sheet", "データ１"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("x\t1組\ny\t2組\nn\t35\nmean_x\t", 0), 0u) << r.out;
  std::vector<std::string> keys;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find('\t')));
  EXPECT_EQ(keys, (std::vector<std::string>{"x", "y", "n", "mean_x", "mean_y", "variance_x", "variance_y", "sd_x", "sd_y",
                                            "covariance", "correlation"}));
  EXPECT_EQ(r.err, "hakohige: C37 に対応する B37 がないため、1 組を除きました\n");
  const Outcome json = run({"--pair", "1,2", "--json", "--sheet", "データ１"});
  EXPECT_NE(json.out.find("\"notes\": [\"C37 に対応する B37 がないため、1 組を除きました\"]"), std::string::npos) << json.out;

  // u = −x + 100 turns the five numbers over: the minimum is 100 − the maximum.
  const Outcome plain = run({"--summary", "--sheet", "データ１"});
  const Outcome turned = run({"--summary", "--sheet", "データ１", "--transform", "1:－1,100"});
  ASSERT_EQ(turned.exit_code, 0) << turned.err;
  const auto row_of = [](const std::string& tsv) {
    std::istringstream in(tsv.substr(tsv.find('\n') + 1));
    std::vector<double> cells;
    std::string cell;
    std::getline(in, cell, '\t');
    for (int i = 0; i < 6 && std::getline(in, cell, '\t'); ++i) cells.push_back(std::stod(cell));
    return cells;
  };
  const std::vector<double> before = row_of(plain.out), after = row_of(turned.out);
  ASSERT_EQ(before.size(), 6U);
  ASSERT_EQ(after.size(), 6U);
  EXPECT_EQ(after[0], before[0]);  // the count
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(after[i], 100 - before[6 - i]) << i;

  const fs::path nothing = dir_ / "nothing.png";
  const std::string advice = "（1 行目の系列名）がありません。--pair には系列名のある列の番号（B 列が 1）を指定してください。\n";
  r = run({"--pair", "1,9", "--sheet", "データ１"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "hakohige: シート「データ１」には系列 9" + advice);
  r = run({"--export", nothing.string(), "--view", "scatter", "--pair", "9,1", "--sheet", "データ１"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.err.ends_with("hakohige: シート「データ１」には系列 9" + advice)) << r.err;
  // A transform of a series the sheet has not is told, for every mode.
  const std::string transform_advice =
      "hakohige: シート「データ１」には系列 7（1 行目の系列名）がありません。--transform には系列名のある列の番号（B 列が 1）を指定してください。\n";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--summary"}, {"--pair", "1,2"}, {"--export", nothing.string(), "--view", "scatter"}}) {
    std::vector<std::string> with = args;
    with.insert(with.end(), {"--sheet", "データ１", "--transform", "7:2,0"});
    r = run(with);
    EXPECT_EQ(r.exit_code, 1) << args[0];
    EXPECT_TRUE(r.out.empty()) << args[0];
    EXPECT_TRUE(r.err.ends_with(transform_advice)) << r.err;
  }
  EXPECT_FALSE(fs::exists(nothing));
}

// --line y=Kx reads K as the scatter's entry reads what is typed (the
// shared table of k).
TEST_F(CliTest, TheSlopeReadsAsEveryEditionReadsIt) {
  const fs::path svg = dir_ / "scatter.svg";
  for (const hakohige::test_support::CaseRow& row : hakohige::test_support::read_case_table("slope_entries.tsv")) {
    const std::string line = row.at(1), read = row.at(2);
    if (line == "-") continue;
    const Outcome r = run({"--export", svg.string(), "--view", "scatter", "--sheet", "データ１", "--line", line});
    if (read == "-") {
      EXPECT_EQ(r.exit_code, 2) << line;
      EXPECT_EQ(r.err, "hakohige: --line の値「" + line + "」は使えません（y=x か、y=10x のように y=数x）。\n"
                       "詳しくは hakohige --help を見てください。\n");
      continue;
    }
    ASSERT_EQ(r.exit_code, 0) << line << r.err;
    EXPECT_NE(slurp(svg).find(">y = " + read + "x で分けた点の数<"), std::string::npos) << line;
  }
}

std::vector<std::string> folder_listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(CliTest, ReadingNeverTouchesTheWorkbook) {
  const std::string before = slurp(kWorkbook);
  const std::vector<std::string> files = folder_listing(kWorkbook.parent_path());
  const auto mtime = fs::last_write_time(kWorkbook);
  EXPECT_EQ(run({"--summary", "--sheet", "データ１"}).exit_code, 0);
  EXPECT_EQ(run({"--export", (dir_ / "x.png").string()}).exit_code, 0);
  EXPECT_EQ(slurp(kWorkbook), before);
  EXPECT_EQ(fs::last_write_time(kWorkbook), mtime);
  EXPECT_EQ(folder_listing(kWorkbook.parent_path()), files);  // no lock or temporary file left
}

TEST_F(CliTest, AReadOnlyWorkbookLoadsAndStaysAsItWas) {
  const fs::path copy = dir_ / "読み取り専用.xlsx";
  fs::copy_file(kWorkbook, copy);
  fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);  // 0444
  const std::string before = slurp(copy);
  const auto mtime = fs::last_write_time(copy);
  const Outcome r = run({"--summary", "--sheet", "データ２", "--workbook", copy.string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(slurp(copy), before);
  EXPECT_EQ(fs::last_write_time(copy), mtime);
  EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(folder_listing(dir_.path()), (std::vector<std::string>{"stderr", "読み取り専用.xlsx"}));
}

// The summary without the file's name and the sheet's, which differ by format.
std::string summary_body(const std::string& json) {
  const std::size_t title = json.find("\"title\"");
  return title == std::string::npos ? json : json.substr(title);
}

// The bundled workbook as LibreOffice saves it in other formats reads as the
// .xlsx does, sheet by sheet.
TEST_F(CliTest, TheBundledWorkbookInEveryFormatGivesTheSameSummary) {
  const fs::path fixtures = fs::path(HAKOHIGE_SOURCE_DIR) / "tests/workbook/fixtures/bundled";
  const char* const files[] = {"sample", "data1", "data2", "data3", "data4", "data5"};
  for (std::size_t i = 0; i < std::size(kSheets); ++i) {
    SCOPED_TRACE(kSheets[i]);
    const Outcome xlsx = run({"--summary", "--json", "--sheet", kSheets[i]});
    ASSERT_EQ(xlsx.exit_code, 0) << xlsx.err;
    const std::string csv = std::string(files[i]) + ".csv";
    for (const fs::path& file :
         {fixtures / "bundled.ods", fixtures / "bundled.xls", fixtures / "utf8" / csv, fixtures / "sjis" / csv}) {
      const Outcome r = run({"--summary", "--json", "--sheet", kSheets[i], "--workbook", file.string()});
      EXPECT_EQ(r.exit_code, 0) << file << r.err;
      EXPECT_EQ(summary_body(r.out), summary_body(xlsx.out)) << file;
      EXPECT_TRUE(r.err.empty()) << r.err;
    }
  }
}

// A sheet of texts typed with the IME and of words where numbers belong,
// saved by LibreOffice in every format: the same numbers and the same notes.
TEST_F(CliTest, FullWidthNumbersAndAbsencesReadAlikeInEveryFormat) {
  const fs::path fixtures = fs::path(HAKOHIGE_SOURCE_DIR) / "tests/workbook/fixtures/fullwidth";
  const std::string notes =
      "欠席あり：文字のセル 1 個（欠席 1）を 0 として読みました\n"
      "欠席あり：C5『1,500』を 1、C6『12.5 cm』を 12.5 として読みました\n";
  const Outcome xlsx = run({"--summary", "--json", "--sheet", "fullwidth", "--workbook", (fixtures / "fullwidth.xlsx").string()});
  ASSERT_EQ(xlsx.exit_code, 0) << xlsx.err;
  // 「８５」「－５」「１.５」「　12」「１２．５」「＋３」 are read as meant.
  EXPECT_NE(xlsx.out.find("\"name\": \"全角\", \"count\": 6, \"min\": -5, \"q1\": 1.5, \"median\": 7.5, \"q3\": 12.5, \"max\": 85"),
            std::string::npos) << xlsx.out;
  EXPECT_EQ(xlsx.err, notes);
  for (const fs::path& file : {fixtures / "fullwidth.ods", fixtures / "fullwidth.xls", fixtures / "utf8" / "fullwidth.csv",
                               fixtures / "sjis" / "fullwidth.csv"}) {
    const Outcome r = run({file.string(), "--summary", "--json", "--sheet", "fullwidth"});
    EXPECT_EQ(r.exit_code, 0) << file << r.err;
    EXPECT_EQ(summary_body(r.out), summary_body(xlsx.out)) << file;
    EXPECT_EQ(r.err, notes) << file;
  }
}

// Every format lists its sheets; what cannot be read says what to do.
TEST_F(CliTest, SheetsOfEveryFormatAndWhatCannotBeRead) {
  const fs::path fixtures = fs::path(HAKOHIGE_SOURCE_DIR) / "tests/workbook/fixtures";
  for (const char* file : {"bundled/bundled.ods", "bundled/bundled.xls"}) {
    EXPECT_EQ(run({(fixtures / file).string(), "--sheets"}).out, "サンプル\nデータ１\nデータ２\nデータ３\nデータ４\nデータ５\n");
  }
  EXPECT_EQ(run({"--sheets", "--workbook", (fixtures / "bundled/sjis/data2.csv").string()}).out, "data2\n");

  // An .ods damaged after its first sheet: --sheets lists what --summary
  // reads, and tells the damage.
  const fs::path damaged = dir_ / "壊れ.ods";
  hakohige::test_support::write_bytes(
      damaged, hakohige::test_support::zip_bytes(
                   {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
                    {"content.xml",
                     "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'"
                     " xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0'><office:body><office:spreadsheet>"
                     "<table:table table:name='データ１'><table:table-row><table:table-cell/><table:table-cell "
                     "office:value-type='float' office:value='1'/></table:table-row></table:table><table:table"}}));
  const Outcome listed = run({damaged.string(), "--sheets"});
  EXPECT_EQ(listed.exit_code, 0);
  EXPECT_EQ(listed.out, "データ１\n");
  EXPECT_EQ(listed.err, "hakohige: ワークブック「壊れ.ods」の部品「content.xml」が壊れています（XML が途中で終わっています、1 行目）。"
                        "表計算ソフトで開いて保存し直すか、新しい写しをもらってください。\n");
  EXPECT_EQ(run({damaged.string(), "--summary", "--sheet", "データ１"}).exit_code, 0);

  hakohige::test_support::XlsWriter locked;
  locked.global(0x002F, std::string(54, '\0')).sheet("データ１").text(1, 1, "t");
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"鍵.xls", locked.bytes(), "はパスワードで保護されています。保護を外して保存し直してください。"},
      {"書類.numbers", hakohige::test_support::zip_bytes({{"Index/Document.iwa", "x"}}),
       "は .numbers 形式の書類のため読み込めません。作ったアプリで .xlsx か .csv の形式に書き出してください。"},
      {"euc.csv", "t,x\n,\x81\x20\n",
       "の文字コードが UTF-8 でも Shift_JIS でもありません。表計算ソフトで「CSV UTF-8」の形式で保存し直してください。"},
  };
  for (const auto& c : cases) {
    const fs::path file = dir_ / c.name;
    hakohige::test_support::write_bytes(file, c.bytes);
    const Outcome r = run({file.string(), "--summary", "--sheet", "データ１"});
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_TRUE(r.err.starts_with("hakohige: ")) << r.err;
    EXPECT_TRUE(r.err.ends_with(std::string(c.message) + "\n")) << r.err;
  }
}

// The case table of typed classes, which the window's and the engine's
// tests read too: where --histogram can say what was typed, it reads it
// as they do, and draws what the numbers read draw.
TEST_F(CliTest, HistogramClassesReadAsEveryEditionReadsThem) {
  const auto export_with = [this](const std::string& histogram, const fs::path& svg) {
    return run({"--export", svg.string(), "--sheet", "データ１", "--view", "horizontal", histogram});
  };
  int compared = 0;
  for (const hakohige::test_support::CaseRow& row : hakohige::test_support::read_case_table("class_entries.tsv")) {
    ASSERT_EQ(row.size(), 6u);
    const std::string& option = row[2];
    if (option == "-") continue;
    SCOPED_TRACE(option);
    const Outcome typed = export_with(option, dir_ / "typed.svg");
    if (row[3] == "-") {
      EXPECT_EQ(typed.exit_code, 2);
      EXPECT_NE(typed.err.find("--histogram の値「" + option.substr(option.find('=') + 1) + "」は使えません"),
                std::string::npos)
          << typed.err;
      continue;
    }
    ASSERT_EQ(typed.exit_code, 0) << typed.err;
    std::string plain = "--histogram";
    if (row[3] != "default") plain += "=" + row[3] + (row[4] == "default" ? "" : "," + row[4]);
    ASSERT_EQ(export_with(plain, dir_ / "plain.svg").exit_code, 0);
    EXPECT_EQ(slurp(dir_ / "typed.svg"), slurp(dir_ / "plain.svg"));
    ++compared;
  }
  EXPECT_GE(compared, 5);
}

TEST_F(CliTest, SummaryWritesTheNotesOfTheLoadToStandardError) {
  const fs::path book = dir_ / "欠席.xlsx";
  {
    hakohige::test_support::XlsxWriter w(book);
    w.sheet("データ１").text(1, 1, "小テスト").text(1, 2, "A").text(1, 3, "B");
    w.number(2, 2, 5).text(3, 2, "欠席").number(4, 2, 7);
    for (int n = 1; n <= 25; ++n) w.text(n + 1, 3, "—");
    w.close();
  }
  const Outcome r = run({book.string(), "--summary", "--sheet", "データ１"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("A\t3\t0\t"), r.out.find('\n') + 1) << r.out;  // 欠席 counts as 0
  // A column of dashes is one line, not 25.
  EXPECT_EQ(r.err, "A：文字のセル 1 個（欠席 1）を 0 として読みました\n"
                   "B：数のセルがありません（文字のセル 25 個を 0 として読みました）\n");

  const Outcome json = run({"--summary", "--json", "--sheet", "データ１", "--workbook", book.string()});
  EXPECT_NE(json.out.find("\"notes\": [{\"kind\": \"texts_read_as_zero\", \"sheet\": \"データ１\", \"series\": \"A\", "
                          "\"cell\": \"B3\", \"cells\": [{\"cell\": \"B3\", \"text\": \"欠席\", \"number\": 0}]"),
            std::string::npos) << json.out;
  EXPECT_TRUE(run({"--summary", "--sheet", "データ１"}).err.empty());  // the bundled sheets are plain numbers
}

}  // namespace

namespace {

// What a phone's camera would read from the saved code: an independent
// decoder's answer.
std::string scanned(const fs::path& image) {
  const fs::path out = image.parent_path() / "scanned.txt";
  const std::string command = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable " + quote(image.string()) + " >" +
                              quote(out.string()) + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return "(not read)";
  std::string text = slurp(out);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

// The link of a sheet, its QR code saved, scanned back and opened: the same
// summary as the sheet's, in every format the code is saved in that the
// decoder reads.
TEST_F(CliTest, SharedLinkAndItsCodeOpenTheSameData) {
  ASSERT_EQ(std::system("command -v zbarimg >/dev/null"), 0) << "zbarimg (zbar-tools) is needed";
  const std::string page = "https://school.example/hakohige/index.html";
  for (const char* sheet : {"サンプル", "データ１", "データ３"}) {
    SCOPED_TRACE(sheet);
    const Outcome link = run({"--share-link", "--page-url", page, "--sheet", sheet});
    ASSERT_EQ(link.exit_code, 0) << link.err;
    ASSERT_EQ(link.out.rfind(page + "#d=1.", 0), 0u) << link.out;
    const std::string url = link.out.substr(0, link.out.size() - 1);
    const fs::path png = dir_ / "qr.png";
    const Outcome code = run({url, "--share-qr", png.string(), "--page-url", page});
    ASSERT_EQ(code.exit_code, 0) << code.err;
    EXPECT_EQ(scanned(png), url);
    const Outcome from_sheet = run({"--summary", "--sheet", sheet});
    const Outcome from_link = run({"--summary", "--open-link", scanned(png)});
    EXPECT_EQ(from_link.exit_code, 0) << from_link.err;
    EXPECT_EQ(from_link.out, from_sheet.out);
  }
  // The link of a link's data is the same link.
  const std::string url = run({"--share-link", "--page-url", page, "--sheet", "データ２"}).out;
  EXPECT_EQ(run({url.substr(0, url.size() - 1), "--share-link", "--page-url", page}).out, url);
}

TEST_F(CliTest, TooMuchDataForACodeSaysSoAndWritesNothing) {
  std::vector<std::pair<std::string, std::vector<double>>> series;
  std::uint32_t state = 12345;
  for (int k = 0; k < 12; ++k) {
    std::vector<double> values;
    for (int i = 0; i < 500; ++i) {
      state = state * 1664525u + 1013904223u;
      values.push_back(static_cast<double>(state % 100000) / 1000);
    }
    series.emplace_back("組" + std::to_string(k + 1), std::move(values));
  }
  const fs::path book = dir_ / "多い.xlsx";
  hakohige::test_support::write_workbook(book, {hakohige::test_support::data_sheet("データ１", "多い", series)});
  const fs::path png = dir_ / "qr.png";
  const Outcome r = run({book.string(), "--sheet", "データ１", "--share-qr", png.string(), "--page-url", "http://10.0.0.5/"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.err.ends_with("hakohige: データが多すぎて QR コードにできません。リンクをコピーして送ってください。\n")) << r.err;
  EXPECT_FALSE(fs::exists(png));
  // The link itself still carries it all.
  const Outcome link = run({book.string(), "--sheet", "データ１", "--share-link", "--page-url", "http://10.0.0.5/"});
  EXPECT_EQ(run({"--summary", "--open-link", link.out.substr(0, link.out.size() - 1)}).out,
            run({book.string(), "--sheet", "データ１", "--summary"}).out);
}

TEST_F(CliTest, ABrokenLinkIsOneMessage) {
  const Outcome r = run({"--summary", "--open-link", "https://school.example/#d=1.TVG7SgRBEIxrf2T"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "hakohige: 共有リンクのデータを読めません（リンクが途中で切れているか、書き換えられています）。"
                   "リンクを最後まで全部コピーし直して開くか、共有した人にもう一度共有してもらってください。\n");
  EXPECT_EQ(r.out, "");
}

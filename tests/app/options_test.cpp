#include "app/options.h"

#include <gtest/gtest.h>

namespace hakohige {
namespace {

using Mode = Options::Mode;

TEST(Options, ReadsEveryMode) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    std::string workbook, sheet;
    bool json = false;
    double scale = 2;
  };
  const Case cases[] = {
      {{}, Mode::Window, "", "サンプル"},
      {{"my.xlsx"}, Mode::Window, "my.xlsx", "サンプル"},
      {{"--summary"}, Mode::Summary, "", "サンプル"},
      {{"--summary", "--sheet", "データ１", "--json"}, Mode::Summary, "", "データ１", true},
      {{"--summary", "--sheet=データ２", "--workbook=b.xlsx"}, Mode::Summary, "b.xlsx", "データ２"},
      {{"book.xlsx", "--summary"}, Mode::Summary, "book.xlsx", "サンプル"},
      {{"--sheets", "--workbook", "b.xlsx"}, Mode::Sheets, "b.xlsx", "サンプル"},
      {{"--export", "out.png", "--scale", "3"}, Mode::Export, "", "サンプル", false, 3},
      {{"--export", "図.SVG"}, Mode::Export, "", "サンプル"},
      {{"--export=a.b.pdf"}, Mode::Export, "", "サンプル"},
      {{"--help", "--bogus"}, Mode::Help, "", "サンプル"},
      {{"--version"}, Mode::Version, "", "サンプル"},
  };
  for (const Case& c : cases) {
    const Options o = parse_options(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.workbook, c.workbook);
    EXPECT_EQ(o.sheet, c.sheet);
    EXPECT_EQ(o.json, c.json);
    EXPECT_EQ(o.scale, c.scale);
  }
  const Options extras = parse_options({"--export", "a.pdf", "--outliers", "--mean"});
  EXPECT_TRUE(extras.outliers);
  EXPECT_TRUE(extras.mean);
  EXPECT_EQ(extras.export_file, "a.pdf");
  EXPECT_FALSE(extras.skip_missing);
  EXPECT_TRUE(parse_options({"--summary", "--skip-missing"}).skip_missing);
  EXPECT_TRUE(parse_options({"--skip-missing"}).skip_missing);  // the window starts with it on
}

// A link is a source of data like a workbook: given as the first argument
// too, where only its #d= tells it from a file's name.
TEST(Options, ReadsTheSharingOptions) {
  const std::string link = "https://school.example/hakohige/#d=1.TVG7";
  Options o = parse_options({link});
  EXPECT_EQ(o.mode, Mode::Window);
  EXPECT_EQ(o.link, link);
  EXPECT_EQ(o.workbook, "");
  o = parse_options({"--share-link", "--page-url", "https://school.example/hakohige/", "--sheet", "データ１"});
  EXPECT_EQ(o.mode, Mode::ShareLink);
  EXPECT_EQ(o.page_url, "https://school.example/hakohige/");
  o = parse_options({"--open-link", link, "--share-qr", "qr.svg", "--page-url=http://10.0.0.5/", "--scale", "4"});
  EXPECT_EQ(o.mode, Mode::ShareQr);
  EXPECT_EQ(o.export_file, "qr.svg");
  EXPECT_EQ(o.link, link);
  EXPECT_EQ(o.scale, 4);
  EXPECT_EQ(parse_options({"--page-url", "https://a.example/"}).mode, Mode::Window);
  // A file whose name has a # is still a file.
  EXPECT_EQ(parse_options({"組#2.xlsx", "--summary"}).workbook, "組#2.xlsx");
}

TEST(Options, ReadsTheViewsAndTheirExtras) {
  struct Case {
    std::vector<std::string> args;
    std::string view;
    bool histogram = false, dots = false;
    std::string width = "", start = "";
    int series = 0;
  };
  const Case cases[] = {
      {{"--export", "a.png"}, ""},
      {{"--export", "a.png", "--view", "horizontal", "--histogram", "--dots"}, "horizontal", true, true},
      {{"--export", "a.png", "--view=horizontal", "--histogram", "5,-10"}, "horizontal", true, false, "5", "-10"},
      {{"--export", "a.png", "--histogram=2.5", "--view", "horizontal"}, "horizontal", true, false, "2.5"},
      {{"--export", "a.png", "--view", "statistics"}, "statistics"},
      {{"--export", "a.png", "--view", "quartiles", "--series", "12"}, "quartiles", false, false, "", "", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Options o = parse_options(c.args);
    EXPECT_EQ(o.view, c.view);
    EXPECT_EQ(o.histogram, c.histogram);
    EXPECT_EQ(o.dots, c.dots);
    EXPECT_EQ(o.class_width, c.width);
    EXPECT_EQ(o.class_start, c.start);
    EXPECT_EQ(o.series, c.series);
  }
  const Options all = parse_options({"--export", "a.png", "--view", "horizontal", "--outliers", "--mean"});
  EXPECT_TRUE(all.outliers && all.mean);
}

// --pair alone is its own mode; with --export it names the scatter's pair.
TEST(Options, PairsTransformsAndLines) {
  const Options pair = parse_options({"--pair", "１，３", "--json", "--transform", "3:-1,100", "--transform=1:0.5,-2"});
  EXPECT_EQ(pair.mode, Options::Mode::Pair);
  EXPECT_TRUE(pair.json);
  EXPECT_EQ(pair.pair_x, 1);
  EXPECT_EQ(pair.pair_y, 3);
  ASSERT_EQ(pair.transforms.size(), 2U);
  EXPECT_EQ(pair.transforms[0].column, 2);
  EXPECT_EQ(pair.transforms[0].transform, (LinearTransform{-1, 100}));
  EXPECT_EQ(pair.transforms[1].transform, (LinearTransform{0.5, -2}));
  const Options scatter = parse_options(
      {"--export", "a.png", "--view", "scatter", "--pair", "2,1", "--mean-lines", "--line", "y=x", "--line", "y = １０x"});
  EXPECT_EQ(scatter.mode, Options::Mode::Export);
  EXPECT_EQ(scatter.pair_x, 2);
  EXPECT_TRUE(scatter.mean_lines && scatter.identity_line);
  EXPECT_EQ(scatter.slope, "10");
  EXPECT_EQ(parse_options({"--summary", "--transform", "1:2,0"}).transforms.size(), 1U);
}

TEST(Options, DigitsForTheListTheQuartilesTheTsvAndTheWindow) {
  EXPECT_EQ(parse_options({}).digits, 0);
  EXPECT_EQ(parse_options({"--digits", "1"}).digits, 1);
  EXPECT_EQ(parse_options({"--summary", "--digits=2"}).digits, 2);
  EXPECT_EQ(parse_options({"--export", "a.png", "--view", "statistics", "--digits", "3"}).digits, 3);
  EXPECT_EQ(parse_options({"--export", "a.png", "--view", "quartiles", "--digits", "4"}).digits, 4);
}

TEST(Options, BadUsageNamesWhatIsWrong) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "不明なオプション「--bogus」です。"},
      {{"--sheet"}, "オプション --sheet には値が必要です。"},
      {{"--summary", "--sheets"}, "オプション --sheets はほかの動作と一緒には使えません。"},
      {{"--json"}, "--json は --summary、--frequency、--coin か --pair と一緒に使います。"},
      {{"--export", "a.png", "--scale", "0"}, "--scale の値「0」は使えません（0.25 から 8 までの数）。"},
      {{"--export", "a.png", "--scale", "2x"}, "--scale の値「2x」は使えません（0.25 から 8 までの数）。"},
      {{"--scale", "2"}, "--scale は --export か --share-qr と一緒に使います。"},
      {{"a.xlsx", "b.xlsx"}, "余分な引数「b.xlsx」があります。"},
      {{"a.xlsx", "--workbook", "b.xlsx"}, "ブックが二度指定されています。"},
      {{"--summary=1"}, "オプション --summary は値をとりません。"},
      {{"--summary", "--mean"}, "--outliers と --mean は --export かウィンドウで使います。"},
      {{"--sheets", "--skip-missing"}, "--skip-missing は --sheets と一緒には使えません。"},
      {{"--summary", "--skip-missing=1"}, "オプション --skip-missing は値をとりません。"},
      {{"--export", "a.png", "--view", "vertical"},
       "--view の値「vertical」は使えません（statistics、horizontal、histograms、quartiles、frequency、methods、scatter、correlation、correlations、coin のどれか）。"},
      {{"--view", "horizontal"}, "--view は --export と一緒に使います。"},
      {{"--export", "a.png", "--histogram"},
       "--histogram は --view horizontal・histograms・frequency の --export、--frequency、--summary --json と一緒に使います。"},
      {{"--export", "a.png", "--view", "statistics", "--dots"}, "--dots は --view horizontal と一緒に使います。"},
      {{"--summary", "--histogram"},
       "--histogram は --view horizontal・histograms・frequency の --export、--frequency、--summary --json と一緒に使います。"},
      {{"--export", "a.png", "--view", "horizontal", "--relative"},
       "--relative は --view horizontal --histogram か --view histograms と一緒に使います。"},
      {{"--export", "a.png", "--view", "horizontal", "--shuffle", "1"}, "--boxes と --shuffle は --view histograms と一緒に使います。"},
      {{"--export", "a.png", "--boxes"}, "--boxes と --shuffle は --view histograms と一緒に使います。"},
      {{"--export", "a.png", "--view", "horizontal", "--histogram", "0"},
       "--histogram の値「0」は使えません（階級の幅、または 幅,最初の階級の下端。例: 5 や 5,10）。"},
      {{"--export", "a.png", "--view", "horizontal", "--histogram=5,"},
       "--histogram の値「5,」は使えません（階級の幅、または 幅,最初の階級の下端。例: 5 や 5,10）。"},
      {{"--export", "a.png", "--view", "quartiles", "--series", "13"},
       "--series の値「13」は使えません（1 から 12 までの系列の番号）。"},
      {{"--export", "a.png", "--view", "quartiles", "--series", "1.5"},
       "--series の値「1.5」は使えません（1 から 12 までの系列の番号）。"},
      {{"--export", "a.png", "--series", "2"}, "--series は --view statistics・quartiles・frequency・methods と一緒に使います。"},
      {{"--export", "a.png", "--view", "statistics", "--mean"},
       "--outliers と --mean は箱ひげ図（--view なし、または --view horizontal）で使います。"},
      {{"--export", "out.bmp"}, "--export のファイル「out.bmp」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。"},
      {{"--summary", "--digits", "5"}, "--digits の値「5」は使えません（小数第何位までにするか、1 から 4 までの数）。"},
      {{"--summary", "--digits", "0"}, "--digits の値「0」は使えません（小数第何位までにするか、1 から 4 までの数）。"},
      {{"--summary", "--json", "--digits", "2"}, "--digits は --json とは一緒に使えません（JSON の数は計算したままです）。"},
      {{"--export", "a.png", "--digits", "2"},
       "--digits は --summary、--frequency、--pair、--view statistics・quartiles・frequency・methods・scatter・correlation・correlations の --export、ウィンドウで使います。"},
      {{"--export", "a.png", "--view", "horizontal", "--digits", "2"},
       "--digits は --summary、--frequency、--pair、--view statistics・quartiles・frequency・methods・scatter・correlation・correlations の --export、ウィンドウで使います。"},
      {{"--export", "noext"}, "--export のファイル「noext」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。"},
      {{"--export", "図/"}, "--export のファイル「図/」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。"},
      {{"--pair", "1"}, "--pair の値「1」は使えません（x と y の系列の番号を 1,2 のように。B 列が 1）。"},
      {{"--pair", "1,13"}, "--pair の値「1,13」は使えません（x と y の系列の番号を 1,2 のように。B 列が 1）。"},
      {{"--summary", "--pair", "1,2"}, "--pair は --summary、--sheets、--frequency、--coin とは一緒に使えません。"},
      {{"--export", "a.png", "--view", "statistics", "--pair", "1,2"},
       "--export の --pair は --view scatter か --view correlation と一緒に使います。"},
      {{"--pair", "1,2", "--json", "--digits", "2"}, "--digits は --json とは一緒に使えません（JSON の数は計算したままです）。"},
      {{"--transform", "2:-1"}, "--transform の値「2:-1」は使えません（系列:a,b で u = a x + b。例: 2:-1,100）。"},
      {{"--transform", "0:1,2"}, "--transform の値「0:1,2」は使えません（系列:a,b で u = a x + b。例: 2:-1,100）。"},
      {{"--export", "a.png", "--view", "scatter", "--line", "x=y"},
       "--line の値「x=y」は使えません（y=x か、y=10x のように y=数x）。"},
      {{"--export", "a.png", "--view", "scatter", "--line", "y=ax"},
       "--line の値「y=ax」は使えません（y=x か、y=10x のように y=数x）。"},
      {{"--export", "a.png", "--view", "statistics", "--mean-lines"},
       "--mean-lines と --line は --export の --view scatter と一緒に使います。"},
      {{"--share-link"}, "--share-link と --share-qr には、--page-url で生徒が開くページのアドレスを指定してください。"},
      {{"--share-qr", "qr.png", "--page-url", "school.example/"},
       "--page-url の値「school.example/」は使えません（https:// か http:// で始まるページのアドレス）。"},
      {{"--share-qr", "qr.jpg", "--page-url", "http://10.0.0.5/"},
       "--share-qr のファイル「qr.jpg」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。"},
      {{"--summary", "--page-url", "http://10.0.0.5/"}, "--page-url は --share-link、--share-qr かウィンドウで使います。"},
      {{"--share-link", "--export", "a.png"}, "オプション --export はほかの動作と一緒には使えません。"},
      {{"--open-link", "https://school.example/"},
       "--open-link の値はデータを運ぶリンクではありません（#d= を含むリンクを、最後まで全部指定してください）。"},
      {{"https://x.example/#d=1.A", "--workbook", "a.xlsx"}, "ブックと共有リンクは一緒には使えません。"},
      {{"--coin", "20,15", "--open-link", "#d=1.A"}, "--coin は共有リンクのデータを使いません。"},
      {{"--open-link", "#d=1.A", "--sheet", "データ１", "--summary"},
       "共有リンクのデータにはシートがないため、--sheets と --sheet は使えません。"},
  };
  for (const auto& [args, message] : cases) {
    try {
      parse_options(args);
      ADD_FAILURE() << "accepted: " << args[0];
    } catch (const UsageError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(Options, HelpExplainsEveryOption) {
  const std::string help = help_text();
  for (const char* option : {"--workbook", "--sheet", "--summary", "--json", "--sheets", "--export", "--scale",
                             "--outliers", "--mean", "--view", "horizontal", "statistics", "quartiles", "--histogram",
                             "--dots", "--series", "--skip-missing", "--digits", "--version", "--help", "~/.local/share/hakohige/データC2.xlsx",
                             "\\\\ \\t \\n \\r", "\"workbook_bytes_replaced\": true", "3 画面表示の部品 hakohige-qt.so"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace hakohige

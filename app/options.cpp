#include "app/options.h"

#include <optional>
#include <string_view>

#include "core/cell_value.h"
#include "core/data_set.h"
#include "core/typed_entry.h"
#include "stats/shown_digits.h"
#include "views/horizontal_view.h"

namespace hakohige {

namespace {

class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return pos_ >= args_.size(); }
  const std::string& next() { return args_[pos_++]; }
  // The value of an option whose value may be left out: the next argument
  // when it is no option.
  std::optional<std::string> optional_value(const std::string& inline_value, bool has_inline) {
    if (has_inline) return inline_value;
    if (done() || args_[pos_].starts_with('-')) return std::nullopt;
    return next();
  }
  // The value of an option, given as "--opt VALUE" or "--opt=VALUE".
  std::string value_of(const std::string& option, const std::string& inline_value, bool has_inline) {
    if (has_inline) return inline_value;
    if (done()) throw UsageError("オプション " + option + " には値が必要です。");
    return next();
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t pos_ = 0;
};

double parse_scale(const std::string& text) {
  const std::optional<double> scale = typed_number(text);
  if (!scale || *scale < 0.25 || *scale > 8) {
    throw UsageError("--scale の値「" + text + "」は使えません（0.25 から 8 までの数）。");
  }
  return *scale;
}

// WIDTH or WIDTH,START, each read as the view's class entries read what is
// typed into them; the comma (or its full-width form) parts them, and
// neither is left out.
void parse_classes(Options& options, const std::string& text) {
  const std::string folded = fold_number_characters(text);
  const std::size_t comma = folded.find(',');
  const std::string width = folded.substr(0, comma);
  const std::string start = comma == std::string::npos ? std::string() : folded.substr(comma + 1);
  if (typed_nothing(width) || (comma != std::string::npos && typed_nothing(start)) ||
      !read_class_entries(width, start).problem.empty()) {
    throw UsageError("--histogram の値「" + text + "」は使えません（階級の幅、または 幅,最初の階級の下端。例: 5 や 5,10）。");
  }
  options.class_width = width;
  options.class_start = start;
}

Options::View parse_view(const std::string& text) {
  if (text == "horizontal") return Options::View::Horizontal;
  if (text == "statistics") return Options::View::Statistics;
  if (text == "quartiles") return Options::View::Quartiles;
  throw UsageError("--view の値「" + text + "」は使えません（horizontal、statistics、quartiles のどれか）。");
}

int parse_series(const std::string& text) {
  const std::optional<int> k = typed_whole_number(text, 1, kSeriesSlots);
  if (!k) throw UsageError("--series の値「" + text + "」は使えません（1 から 12 までの系列の番号）。");
  return *k;
}

int parse_digits(const std::string& text) {
  const std::optional<int> decimals = typed_whole_number(text, 1, kMaxShownDecimals);
  if (!decimals) {
    throw UsageError("--digits の値「" + text + "」は使えません（小数第何位までにするか、1 から 4 までの数）。");
  }
  return *decimals;
}

// --digits rounds what the statistics list, the quartiles' view, the
// summary's TSV and the window show; the table and the box plot keep their
// numbers, and JSON gives them as computed.
void check_digits(const Options& options) {
  using Mode = Options::Mode;
  using View = Options::View;
  if (options.digits == 0) return;
  if (options.mode == Mode::Summary && options.json) {
    throw UsageError("--digits は --json とは一緒に使えません（JSON の数は計算したままです）。");
  }
  if (options.mode == Mode::Sheets || (options.mode == Mode::Export && options.view != View::Statistics &&
                                       options.view != View::Quartiles)) {
    throw UsageError("--digits は --summary、--view statistics か --view quartiles の --export、ウィンドウで使います。");
  }
}

// The options that only some views take.
void check_view_options(const Options& options) {
  using View = Options::View;
  if ((options.histogram || options.dots) && options.view != View::Horizontal) {
    throw UsageError("--histogram と --dots は --view horizontal と一緒に使います。");
  }
  if (options.series != 0 && options.view != View::Quartiles) {
    throw UsageError("--series は --view quartiles と一緒に使います。");
  }
  if ((options.outliers || options.mean) && (options.view == View::Statistics || options.view == View::Quartiles)) {
    throw UsageError("--outliers と --mean は箱ひげ図（--view なし、または --view horizontal）で使います。");
  }
}

// The formats the export writes, named by the file's extension in any case.
bool has_export_extension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension == ".png" || extension == ".svg" || extension == ".pdf";
}

void set_mode(Options& options, Options::Mode mode, const std::string& option) {
  if (options.mode != Options::Mode::Window && options.mode != mode) {
    throw UsageError("オプション " + option + " はほかの動作と一緒には使えません。");
  }
  options.mode = mode;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
  Options options;
  bool sheet_given = false, json_given = false, scale_given = false, view_given = false;
  ArgReader reader(args);
  bool first = true;
  while (!reader.done()) {
    const std::string arg = reader.next();
    const bool is_first = first;
    first = false;
    if (arg.empty() || arg[0] != '-' || arg == "-") {
      if (!is_first || !options.workbook.empty()) throw UsageError("余分な引数「" + arg + "」があります。");
      options.workbook = arg;
      continue;
    }
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const bool has_inline = eq != std::string::npos;
    const std::string inline_value = has_inline ? arg.substr(eq + 1) : std::string();
    auto no_value = [&] {
      if (has_inline) throw UsageError("オプション " + name + " は値をとりません。");
    };

    if (name == "--help" || name == "-h") {
      no_value();
      options.mode = Options::Mode::Help;
      return options;
    } else if (name == "--version") {
      no_value();
      options.mode = Options::Mode::Version;
      return options;
    } else if (name == "--summary") {
      no_value();
      set_mode(options, Options::Mode::Summary, name);
    } else if (name == "--sheets") {
      no_value();
      set_mode(options, Options::Mode::Sheets, name);
    } else if (name == "--export") {
      set_mode(options, Options::Mode::Export, name);
      options.export_file = reader.value_of(name, inline_value, has_inline);
    } else if (name == "--workbook") {
      if (!options.workbook.empty()) throw UsageError("ブックが二度指定されています。");
      options.workbook = reader.value_of(name, inline_value, has_inline);
      if (options.workbook.empty()) throw UsageError("--workbook の値が空です。");
    } else if (name == "--sheet") {
      options.sheet = reader.value_of(name, inline_value, has_inline);
      sheet_given = true;
    } else if (name == "--json") {
      no_value();
      options.json = json_given = true;
    } else if (name == "--scale") {
      options.scale = parse_scale(reader.value_of(name, inline_value, has_inline));
      scale_given = true;
    } else if (name == "--outliers") {
      no_value();
      options.outliers = true;
    } else if (name == "--mean") {
      no_value();
      options.mean = true;
    } else if (name == "--skip-missing") {
      no_value();
      options.skip_missing = true;
    } else if (name == "--view") {
      options.view = parse_view(reader.value_of(name, inline_value, has_inline));
      view_given = true;
    } else if (name == "--histogram") {
      options.histogram = true;
      if (const auto value = reader.optional_value(inline_value, has_inline)) parse_classes(options, *value);
    } else if (name == "--dots") {
      no_value();
      options.dots = true;
    } else if (name == "--series") {
      options.series = parse_series(reader.value_of(name, inline_value, has_inline));
    } else if (name == "--digits") {
      options.digits = parse_digits(reader.value_of(name, inline_value, has_inline));
    } else {
      throw UsageError("不明なオプション「" + arg + "」です。");
    }
  }

  using Mode = Options::Mode;
  if (json_given && options.mode != Mode::Summary) throw UsageError("--json は --summary と一緒に使います。");
  if (scale_given && options.mode != Mode::Export) throw UsageError("--scale は --export と一緒に使います。");
  if (sheet_given && options.mode == Mode::Sheets) throw UsageError("--sheet は --sheets と一緒には使えません。");
  if ((options.outliers || options.mean) && options.mode != Mode::Export && options.mode != Mode::Window) {
    throw UsageError("--outliers と --mean は --export かウィンドウで使います。");
  }
  if (options.skip_missing && options.mode == Mode::Sheets) throw UsageError("--skip-missing は --sheets と一緒には使えません。");
  if (options.mode == Mode::Export && options.export_file.empty()) throw UsageError("--export の値が空です。");
  if (options.mode == Mode::Export && !has_export_extension(options.export_file)) {
    throw UsageError("--export のファイル「" + options.export_file.string() +
                     "」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。");
  }
  if (view_given && options.mode != Mode::Export) throw UsageError("--view は --export と一緒に使います。");
  check_view_options(options);
  check_digits(options);
  return options;
}

std::string help_text() {
  return R"(使い方: hakohige [ブック] [オプション]

四分位数と箱ひげ図。引数なしで起動するとウィンドウを開きます。
ブックを省くと、プログラムのフォルダにある「データC2.xlsx」を使います。
プログラムのフォルダに書き込めないとき（パッケージで入れたとき）は、
利用者ごとの写し $XDG_DATA_HOME/hakohige/データC2.xlsx
（既定では ~/.local/share/hakohige/データC2.xlsx）を使います。
写しは初めて必要になったときに作られ、その後は上書きされません。

オプション:
  --workbook ブック   このブックを使う（最初の引数にブックを書いても同じ）
                      （.xlsx .xls .ods、または 1 枚のシートとして .csv .tsv .txt：
                      UTF-8、BOM つき UTF-16、Shift_JIS）
  --sheet シート名    読み込むワークシート（既定: サンプル）
  --summary           ウィンドウを開かずに①②を行い、五数要約を表（TSV）で出力する
                      （数として読めなかった値は、どう読んだかを標準エラー出力に書く）
                      （系列名の \ とタブ・改行・復帰は \\ \t \n \r と書く）
  --json              --summary の結果を JSON で出力する（分散・標準偏差・目盛りと "notes" の情報つき）
                      （大きすぎて表せない数は null。文字列は常に正しい UTF-8 で、
                      ブックのパスの UTF-8 でないバイトは U+FFFD に置き換えて
                      "workbook_bytes_replaced": true を加える）
  --sheets            ブックのワークシート名を 1 行に 1 つずつ出力する
  --export ファイル   ウィンドウを開かずに①②③を行い、表と箱ひげ図を保存する
                      （拡張子で形式を選ぶ: .png .svg .pdf）
  --scale N           PNG の倍率（論理ピクセルあたりの画素数、既定: 2）
  --outliers          外れ値を○で示す（--export とウィンドウ）
  --mean              平均値を＋で示す（--export とウィンドウ）
  --skip-missing      欠測を除いて読む：数で始まらない文字（「欠席」など）のセルと
                      値の間の空白のセルを除き、501 行目までの値を読む
                      （既定では文字は 0 として読み、空白のセルで系列が終わる）
  --view 図           --export で表と箱ひげ図の代わりに保存する図:
                        horizontal  横向きの箱ひげ図（共通の横軸）
                        statistics  統計量の一覧（平均値・分散・標準偏差・四分位範囲など）
                        quartiles   四分位数の求め方（1 つの系列）
  --histogram [幅[,下端]]
                      horizontal の各系列にヒストグラムを添える（階級は「以上〜未満」、
                      既定: 幅は目盛りの間隔、最初の階級の下端は目盛りの最小）
  --dots              horizontal の各系列に値をドットで添える（同じ値は積み上げる）
  --series K          quartiles で示す系列の番号（B 列が 1、既定: 最初の系列）
  --digits N          表示する桁: 計算した数を小数第 N 位まで四捨五入して示す（N は 1〜4、
                      0.50 のように N 桁で書く）。statistics と quartiles の --export、
                      --summary の TSV、ウィンドウ（統計量の一覧・四分位数の求め方・
                      列のツールチップ）に効く。②の表と箱ひげ図、JSON は計算したまま
  --version           版を表示する
  --help              この説明を表示する

例:
  hakohige --summary --sheet データ１
  hakohige --summary --json --workbook 自分のデータ.xlsx
  hakohige --export 箱ひげ図.pdf --sheet データ２
  hakohige --export 横.png --view horizontal --histogram 10 --sheet データ１
  hakohige --export 求め方.png --view quartiles --series 2

終了コード: 0 成功、1 ブックを読めなかった（理由は標準エラー出力に）、2 使い方の誤り、
  3 画面表示の部品 hakohige-qt.so がないか壊れている（パッケージを入れ直すか、ビルドし直す）
)";
}

}  // namespace hakohige

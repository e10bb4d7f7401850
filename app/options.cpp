#include "app/options.h"

#include <optional>
#include <string_view>

#include "core/cell_value.h"
#include "core/data_set.h"
#include "core/typed_entry.h"
#include "share/share_link.h"
#include "stats/shown_digits.h"
#include "views/horizontal_view.h"

namespace hakohige {

namespace {

class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return pos_ >= args_.size(); }
  const std::string& next() { return args_[pos_++]; }
  bool next_is_option() const { return !done() && args_[pos_].starts_with('-'); }

 private:
  const std::vector<std::string>& args_;
  std::size_t pos_ = 0;
};

// The command line as it is read: the option met last, whose value is read
// when its entry asks for it, given as "--opt VALUE" or "--opt=VALUE", and
// the options given so far that others are checked against.
struct Parsing {
  Options& options;
  ArgReader& reader;
  std::string name;
  std::optional<std::string> inline_value;
  bool sheet_given = false, json_given = false, scale_given = false, view_given = false;
  bool stop = false;  // --help and --version: nothing after them counts

  std::string value() {
    if (inline_value) return *inline_value;
    if (reader.done()) throw UsageError("オプション " + name + " には値が必要です。");
    return reader.next();
  }
  // The value of an option whose value may be left out: the next argument
  // when it is no option.
  std::optional<std::string> optional_value() {
    if (inline_value || reader.next_is_option() || reader.done()) return inline_value;
    return reader.next();
  }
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

// A teaching view by its id.
std::string parse_view(const std::string& text) {
  if (find_view(text) == nullptr) {
    throw UsageError("--view の値「" + text + "」は使えません（horizontal、statistics、quartiles のどれか）。");
  }
  return text;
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

// The page a link is made for, as a browser reaches it.
bool is_page_address(std::string_view text) { return text.starts_with("https://") || text.starts_with("http://"); }

void set_mode(Options& options, Options::Mode mode, const std::string& option) {
  if (options.mode != Options::Mode::Window && options.mode != mode) {
    throw UsageError("オプション " + option + " はほかの動作と一緒には使えません。");
  }
  options.mode = mode;
}

// What an option takes after it.
enum class Takes { Nothing, Value, OptionalValue };

// One option: its name, what it takes, how --help shows it and what it
// sets. --help writes the options in this order, each name with its value
// in a column of 20, the lines of its help beside and below it.
struct OptionRow {
  std::string_view name;
  std::string_view alias;       // another name, or empty
  Takes takes;
  std::string_view value_name;  // the value as --help names it
  std::string_view help;        // lines; those after the first are indented under it
  void (*apply)(Parsing& parsing);
};

const OptionRow kOptions[] = {
    {"--workbook", "", Takes::Value, "ブック",
     "このブックを使う（最初の引数にブックを書いても同じ）\n"
     "（.xlsx .xls .ods、または 1 枚のシートとして .csv .tsv .txt：\n"
     "UTF-8、BOM つき UTF-16、Shift_JIS）",
     [](Parsing& p) {
       if (!p.options.workbook.empty()) throw UsageError("ブックが二度指定されています。");
       p.options.workbook = p.value();
       if (p.options.workbook.empty()) throw UsageError("--workbook の値が空です。");
     }},
    {"--sheet", "", Takes::Value, "シート名", "読み込むワークシート（既定: サンプル）",
     [](Parsing& p) {
       p.options.sheet = p.value();
       p.sheet_given = true;
     }},
    {"--summary", "", Takes::Nothing, "",
     "ウィンドウを開かずに①②を行い、五数要約を表（TSV）で出力する\n"
     "（数として読めなかった値は、どう読んだかを標準エラー出力に書く）\n"
     "（系列名の \\ とタブ・改行・復帰は \\\\ \\t \\n \\r と書く）",
     [](Parsing& p) { set_mode(p.options, Options::Mode::Summary, p.name); }},
    {"--json", "", Takes::Nothing, "",
     "--summary の結果を JSON で出力する（分散・標準偏差・目盛りと \"notes\" の情報つき）\n"
     "（大きすぎて表せない数は null。文字列は常に正しい UTF-8 で、\n"
     "ブックのパスの UTF-8 でないバイトは U+FFFD に置き換えて\n"
     "\"workbook_bytes_replaced\": true を加える）",
     [](Parsing& p) { p.options.json = p.json_given = true; }},
    {"--sheets", "", Takes::Nothing, "", "ブックのワークシート名を 1 行に 1 つずつ出力する",
     [](Parsing& p) { set_mode(p.options, Options::Mode::Sheets, p.name); }},
    {"--export", "", Takes::Value, "ファイル",
     "ウィンドウを開かずに①②③を行い、表と箱ひげ図を保存する\n"
     "（拡張子で形式を選ぶ: .png .svg .pdf）",
     [](Parsing& p) {
       set_mode(p.options, Options::Mode::Export, p.name);
       p.options.export_file = p.value();
     }},
    {"--scale", "", Takes::Value, "N", "PNG の倍率（論理ピクセルあたりの画素数、既定: 2）",
     [](Parsing& p) {
       p.options.scale = parse_scale(p.value());
       p.scale_given = true;
     }},
    {"--outliers", "", Takes::Nothing, "", "外れ値を○で示す（--export とウィンドウ）",
     [](Parsing& p) { p.options.outliers = true; }},
    {"--mean", "", Takes::Nothing, "", "平均値を＋で示す（--export とウィンドウ）",
     [](Parsing& p) { p.options.mean = true; }},
    {"--skip-missing", "", Takes::Nothing, "",
     "欠測を除いて読む：数で始まらない文字（「欠席」など）のセルと\n"
     "値の間の空白のセルを除き、501 行目までの値を読む\n"
     "（既定では文字は 0 として読み、空白のセルで系列が終わる）",
     [](Parsing& p) { p.options.skip_missing = true; }},
    {"--view", "", Takes::Value, "図",
     "--export で表と箱ひげ図の代わりに保存する図:\n"
     "  horizontal  横向きの箱ひげ図（共通の横軸）\n"
     "  statistics  統計量の一覧（平均値・分散・標準偏差・四分位範囲など）\n"
     "  quartiles   四分位数の求め方（1 つの系列）",
     [](Parsing& p) {
       p.options.view = parse_view(p.value());
       p.view_given = true;
     }},
    {"--histogram", "", Takes::OptionalValue, "[幅[,下端]]",
     "horizontal の各系列にヒストグラムを添える（階級は「以上〜未満」、\n"
     "既定: 幅は目盛りの間隔、最初の階級の下端は目盛りの最小）",
     [](Parsing& p) {
       p.options.histogram = true;
       if (const std::optional<std::string> value = p.optional_value()) parse_classes(p.options, *value);
     }},
    {"--dots", "", Takes::Nothing, "", "horizontal の各系列に値をドットで添える（同じ値は積み上げる）",
     [](Parsing& p) { p.options.dots = true; }},
    {"--series", "", Takes::Value, "K", "quartiles で示す系列の番号（B 列が 1、既定: 最初の系列）",
     [](Parsing& p) { p.options.series = parse_series(p.value()); }},
    {"--digits", "", Takes::Value, "N",
     "表示する桁: 計算した数を小数第 N 位まで四捨五入して示す（N は 1〜4、\n"
     "0.50 のように N 桁で書く）。statistics と quartiles の --export、\n"
     "--summary の TSV、ウィンドウ（統計量の一覧・四分位数の求め方・\n"
     "列のツールチップ）に効く。②の表と箱ひげ図、JSON は計算したまま",
     [](Parsing& p) { p.options.digits = parse_digits(p.value()); }},
    {"--page-url", "", Takes::Value, "URL",
     "「このデータを共有」のリンクと QR コードを作るページのアドレス\n"
     "（https://…/index.html。ウィンドウでは次回からも使う）",
     [](Parsing& p) {
       p.options.page_url = p.value();
       if (!is_page_address(p.options.page_url)) {
         throw UsageError("--page-url の値「" + p.options.page_url + "」は使えません（https:// か http:// で始まるページのアドレス）。");
       }
     }},
    {"--share-link", "", Takes::Nothing, "",
     "ウィンドウを開かずに①を行い、データを運ぶリンク\n"
     "（--page-url のページの #d=…）を出力する",
     [](Parsing& p) { set_mode(p.options, Options::Mode::ShareLink, p.name); }},
    {"--share-qr", "", Takes::Value, "ファイル",
     "そのリンクの QR コードを保存する（.png .svg .pdf。誤り訂正レベル M、\n"
     "データが多すぎて型番 25 に収まらないときは保存せずに知らせる）",
     [](Parsing& p) {
       set_mode(p.options, Options::Mode::ShareQr, p.name);
       p.options.export_file = p.value();
     }},
    {"--open-link", "", Takes::Value, "リンク",
     "ブックの代わりに、共有リンク（…#d=…）のデータを使う\n"
     "（最初の引数に #d= を含むリンクを書いても同じ）",
     [](Parsing& p) {
       if (!p.options.link.empty()) throw UsageError("共有リンクが二度指定されています。");
       p.options.link = p.value();
       if (!carries_share_data(p.options.link)) {
         throw UsageError("--open-link の値はデータを運ぶリンクではありません（#d= を含むリンクを、最後まで全部指定してください）。");
       }
     }},
    {"--version", "", Takes::Nothing, "", "版を表示する",
     [](Parsing& p) {
       p.options.mode = Options::Mode::Version;
       p.stop = true;
     }},
    {"--help", "-h", Takes::Nothing, "", "この説明を表示する",
     [](Parsing& p) {
       p.options.mode = Options::Mode::Help;
       p.stop = true;
     }},
};

const OptionRow* option_named(std::string_view name) {
  for (const OptionRow& option : kOptions) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

// The view asked for, or none for the table above the box plot.
const ViewDefinition* view_of(const Options& options) {
  return options.view.empty() ? nullptr : find_view(options.view);
}

bool view_has(const Options& options, std::string_view choice) {
  const ViewDefinition* view = view_of(options);
  return view != nullptr && view->choice_index(choice).has_value();
}

// --digits rounds what the statistics list, the quartiles' view, the
// summary's TSV and the window show; the table and the box plot keep their
// numbers, and JSON gives them as computed.
void check_digits(const Options& options) {
  using Mode = Options::Mode;
  if (options.digits == 0) return;
  if (options.mode == Mode::Summary && options.json) {
    throw UsageError("--digits は --json とは一緒に使えません（JSON の数は計算したままです）。");
  }
  const ViewDefinition* view = view_of(options);
  if (options.mode == Mode::Sheets || (options.mode == Mode::Export && !(view && view->shows_digits))) {
    throw UsageError("--digits は --summary、--view statistics か --view quartiles の --export、ウィンドウで使います。");
  }
}

// The options that only some views take: those of a setting of the view.
void check_view_options(const Options& options) {
  if ((options.histogram && !view_has(options, "histogram")) || (options.dots && !view_has(options, "dots"))) {
    throw UsageError("--histogram と --dots は --view horizontal と一緒に使います。");
  }
  const ViewDefinition* view = view_of(options);
  if (options.series != 0 && !(view && view->chooses_series())) {
    throw UsageError("--series は --view quartiles と一緒に使います。");
  }
  // The box plot takes them too, without --view.
  if ((options.outliers && view && !view_has(options, "outliers")) || (options.mean && view && !view_has(options, "mean"))) {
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

// The columns a text takes in a terminal: two for a character beyond
// ASCII (the Japanese of the help), one for the others.
std::size_t columns_of(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) ++columns;
    else if ((byte & 0xC0) == 0xC0) columns += 2;  // the first byte of a character
  }
  return columns;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
  Options options;
  ArgReader reader(args);
  Parsing parsing{options, reader, {}, std::nullopt};
  bool first = true;
  while (!reader.done()) {
    const std::string arg = reader.next();
    const bool is_first = first;
    first = false;
    if (arg.empty() || arg[0] != '-' || arg == "-") {
      if (!is_first || !options.workbook.empty()) throw UsageError("余分な引数「" + arg + "」があります。");
      if (carries_share_data(arg)) {
        options.link = arg;
      } else {
        options.workbook = arg;
      }
      continue;
    }
    const std::size_t eq = arg.find('=');
    parsing.name = arg.substr(0, eq);
    parsing.inline_value = eq == std::string::npos ? std::nullopt : std::optional<std::string>(arg.substr(eq + 1));
    const OptionRow* option = option_named(parsing.name);
    if (option == nullptr) throw UsageError("不明なオプション「" + arg + "」です。");
    if (option->takes == Takes::Nothing && parsing.inline_value) {
      throw UsageError("オプション " + parsing.name + " は値をとりません。");
    }
    option->apply(parsing);
    if (parsing.stop) return options;
  }

  using Mode = Options::Mode;
  if (parsing.json_given && options.mode != Mode::Summary) throw UsageError("--json は --summary と一緒に使います。");
  if (parsing.scale_given && options.mode != Mode::Export && options.mode != Mode::ShareQr) {
    throw UsageError("--scale は --export か --share-qr と一緒に使います。");
  }
  if (parsing.sheet_given && options.mode == Mode::Sheets) throw UsageError("--sheet は --sheets と一緒には使えません。");
  if ((options.outliers || options.mean) && options.mode != Mode::Export && options.mode != Mode::Window) {
    throw UsageError("--outliers と --mean は --export かウィンドウで使います。");
  }
  if (options.skip_missing && options.mode == Mode::Sheets) throw UsageError("--skip-missing は --sheets と一緒には使えません。");
  if (!options.link.empty() && !options.workbook.empty()) throw UsageError("ブックと共有リンクは一緒には使えません。");
  if (!options.link.empty() && (options.mode == Mode::Sheets || parsing.sheet_given)) {
    throw UsageError("共有リンクのデータにはシートがないため、--sheets と --sheet は使えません。");
  }
  const bool shares = options.mode == Mode::ShareLink || options.mode == Mode::ShareQr;
  if (shares && options.page_url.empty()) {
    throw UsageError("--share-link と --share-qr には、--page-url で生徒が開くページのアドレスを指定してください。");
  }
  if (!options.page_url.empty() && !shares && options.mode != Mode::Window) {
    throw UsageError("--page-url は --share-link、--share-qr かウィンドウで使います。");
  }
  if (options.mode == Mode::ShareQr && !has_export_extension(options.export_file)) {
    throw UsageError("--share-qr のファイル「" + options.export_file.string() +
                     "」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。");
  }
  if (options.mode == Mode::Export && options.export_file.empty()) throw UsageError("--export の値が空です。");
  if (options.mode == Mode::Export && !has_export_extension(options.export_file)) {
    throw UsageError("--export のファイル「" + options.export_file.string() +
                     "」には書き出せません。拡張子を .png、.svg、.pdf のどれかにしてください。");
  }
  if (parsing.view_given && options.mode != Mode::Export) throw UsageError("--view は --export と一緒に使います。");
  check_view_options(options);
  check_digits(options);
  return options;
}

std::string help_text() {
  constexpr std::size_t kHelpColumn = 20;  // after the indent of two
  const std::string indent(2 + kHelpColumn, ' ');
  std::string text = R"(使い方: hakohige [ブック] [オプション]

四分位数と箱ひげ図。引数なしで起動するとウィンドウを開きます。
ブックを省くと、プログラムのフォルダにある「データC2.xlsx」を使います。
プログラムのフォルダに書き込めないとき（パッケージで入れたとき）は、
利用者ごとの写し $XDG_DATA_HOME/hakohige/データC2.xlsx
（既定では ~/.local/share/hakohige/データC2.xlsx）を使います。
写しは初めて必要になったときに作られ、その後は上書きされません。

オプション:
)";
  for (const OptionRow& option : kOptions) {
    std::string named = "  ";
    named += option.name;
    if (!option.value_name.empty()) {
      named += ' ';
      named += option.value_name;
    }
    const std::size_t columns = columns_of(named);
    const std::string_view help = option.help;
    const std::size_t line_end = help.find('\n');
    // A name as wide as the column leaves its help to the lines below it.
    if (columns >= indent.size()) {
      named += '\n';
      named += indent;
    } else {
      named.append(indent.size() - columns, ' ');
    }
    text += named;
    text += help.substr(0, line_end);
    text += '\n';
    for (std::size_t from = line_end; from != std::string_view::npos;) {
      const std::size_t to = help.find('\n', from + 1);
      text += indent;
      text += help.substr(from + 1, to == std::string_view::npos ? std::string_view::npos : to - from - 1);
      text += '\n';
      from = to;
    }
  }
  text += R"(
例:
  hakohige --summary --sheet データ１
  hakohige --summary --json --workbook 自分のデータ.xlsx
  hakohige --export 箱ひげ図.pdf --sheet データ２
  hakohige --export 横.png --view horizontal --histogram 10 --sheet データ１
  hakohige --export 求め方.png --view quartiles --series 2

終了コード: 0 成功、1 ブックを読めなかった（理由は標準エラー出力に）、2 使い方の誤り、
  3 画面表示の部品 hakohige-qt.so がないか壊れている（パッケージを入れ直すか、ビルドし直す）
)";
  return text;
}

std::string usage_message(const UsageError& error) {
  return std::string("hakohige: ") + error.what() + "\n詳しくは hakohige --help を見てください。\n";
}

}  // namespace hakohige

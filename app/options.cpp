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

// The ids of the teaching views, in the menus' order, that `keep` keeps.
template <typename Keep>
std::string view_ids(Keep keep, const char* separator) {
  std::string ids;
  for (const ViewDefinition* view : teaching_views()) {
    if (!keep(*view)) continue;
    if (!ids.empty()) ids += separator;
    ids += view->id;
  }
  return ids;
}

// A teaching view by its id.
std::string parse_view(const std::string& text) {
  if (find_view(text) == nullptr) {
    throw UsageError("--view の値「" + text + "」は使えません（" +
                     view_ids([](const ViewDefinition&) { return true; }, "、") + " のどれか）。");
  }
  return text;
}

// N,K: the trials and the successes observed, parted by a comma (or its
// full-width form); the coin view reads each.
void parse_coin(Options& options, const std::string& text) {
  const std::string folded = fold_number_characters(text);
  const std::size_t comma = folded.find(',');
  if (comma == std::string::npos || typed_nothing(folded.substr(0, comma)) || typed_nothing(folded.substr(comma + 1))) {
    throw UsageError("--coin の値「" + text + "」は使えません（回数,表が出た回数。例: 20,15）。");
  }
  options.coin = true;
  options.coin_trials = folded.substr(0, comma);
  options.coin_observed = folded.substr(comma + 1);
}

std::string parse_side(const std::string& text) {
  if (text != "upper" && text != "lower" && text != "both") {
    throw UsageError("--side の値「" + text + "」は使えません（upper、lower、both のどれか）。");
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

// K,L: two series numbers as --series reads one; a full-width comma parts them too.
void parse_pair(Options& options, const std::string& text) {
  const std::string folded = fold_number_characters(text);
  const std::size_t comma = folded.find(',');
  const std::optional<int> x = comma == std::string::npos ? std::nullopt
                                                          : typed_whole_number(folded.substr(0, comma), 1, kSeriesSlots);
  const std::optional<int> y = x ? typed_whole_number(folded.substr(comma + 1), 1, kSeriesSlots) : std::nullopt;
  if (!y) throw UsageError("--pair の値「" + text + "」は使えません（x と y の系列の番号を 1,2 のように。B 列が 1）。");
  options.pair_x = *x;
  options.pair_y = *y;
}

// K:A,B, u = A x + B for series K.
void parse_transform(Options& options, const std::string& text) {
  const std::string folded = fold_number_characters(text);
  const std::size_t colon = folded.find(':'), comma = folded.find(',', colon == std::string::npos ? 0 : colon);
  std::optional<int> k;
  std::optional<double> a, b;
  if (colon != std::string::npos && comma != std::string::npos) {
    k = typed_whole_number(folded.substr(0, colon), 1, kSeriesSlots);
    a = typed_number(folded.substr(colon + 1, comma - colon - 1));
    b = typed_number(folded.substr(comma + 1));
  }
  if (!k || !a || !b) {
    throw UsageError("--transform の値「" + text + "」は使えません（系列:a,b で u = a x + b。例: 2:-1,100）。");
  }
  options.transforms.push_back({*k - 1, {*a, *b}});
}

// y=x, or y=Kx with K a number.
void parse_line(Options& options, const std::string& text) {
  std::string folded;
  for (const char c : fold_number_characters(text)) {
    if (c != ' ') folded += c;
  }
  const bool shaped = folded.size() >= 3 && folded.starts_with("y=") && folded.ends_with('x');
  const std::string k = shaped ? folded.substr(2, folded.size() - 3) : std::string();
  if (shaped && k.empty()) {
    options.identity_line = true;
    return;
  }
  if (!shaped || !typed_number(k)) {
    throw UsageError("--line の値「" + text + "」は使えません（y=x か、y=10x のように y=数x）。");
  }
  options.slope = k;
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
     "--summary・--frequency・--coin・--pair の結果を JSON で出力する（--summary は\n"
     "分散・標準偏差・目盛りと \"notes\" の情報つき）\n"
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
    {"--round-axis", "", Takes::Nothing, "",
     "目盛りを整える: 箱ひげ図の目盛りを 1、2、5 × 10^k の倍数にする（--export とウィンドウ）",
     [](Parsing& p) { p.options.round_axis = true; }},
    {"--skip-missing", "", Takes::Nothing, "",
     "欠測を除いて読む：数で始まらない文字（「欠席」など）のセルと\n"
     "値の間の空白のセルを除き、501 行目までの値を読む\n"
     "（既定では文字は 0 として読み、空白のセルで系列が終わる）",
     [](Parsing& p) { p.options.skip_missing = true; }},
    {"--view", "", Takes::Value, "図",
     "--export で表と箱ひげ図の代わりに保存する図:\n"
     "  horizontal    横向きの箱ひげ図（共通の横軸）\n"
     "  histograms    ヒストグラムだけ（箱ひげ図と見比べる問題づくりに）\n"
     "  statistics    統計量の一覧（平均値・分散・標準偏差・四分位範囲など）\n"
     "  quartiles     四分位数の求め方（1 つの系列）\n"
     "  frequency     度数分布表（1 つの系列、階級は --histogram）\n"
     "  methods       四分位数の求め方の違い（1 つの系列）\n"
     "  scatter       散布図と相関係数（--pair の 2 つの系列、既定は最初の 2 つ）\n"
     "  correlation   相関係数の求め方（--pair の 2 つの系列）\n"
     "  correlations  相関係数の一覧（2 つずつのすべての組）\n"
     "  coin          仮説検定（コイン投げ、設定は --coin など）",
     [](Parsing& p) {
       p.options.view = parse_view(p.value());
       p.view_given = true;
     }},
    {"--histogram", "", Takes::OptionalValue, "[幅[,下端]]",
     "horizontal の各系列にヒストグラムを添える（階級は「以上〜未満」、\n"
     "既定: 幅は目盛りの間隔、最初の階級の下端は最小値以下の幅の倍数）。\n"
     "frequency と --frequency では度数分布表の階級（省くとヒストグラムの既定）。\n"
     "--summary --json では各系列に階級ごとの度数 \"classes\" を加える",
     [](Parsing& p) {
       p.options.histogram = true;
       if (const std::optional<std::string> value = p.optional_value()) parse_classes(p.options, *value);
     }},
    {"--cumulative", "", Takes::Nothing, "", "horizontal の --histogram に累積相対度数の折れ線を重ねる",
     [](Parsing& p) { p.options.cumulative = true; }},
    {"--relative", "", Takes::Nothing, "", "ヒストグラムの棒の高さを相対度数にする（目盛りは全系列で共通）",
     [](Parsing& p) { p.options.relative = true; }},
    {"--boxes", "", Takes::Nothing, "", "histograms の下に、データの順に箱ひげ図も並べる",
     [](Parsing& p) { p.options.boxes = true; }},
    {"--shuffle", "", Takes::Value, "番号",
     "histograms のヒストグラムを、この番号（0〜999999）で決まる順に並べ替え、\n"
     "ア、イ、ウ…と名づける（同じ番号なら同じ順）",
     [](Parsing& p) { p.options.shuffle = p.value(); }},
    {"--dots", "", Takes::Nothing, "", "horizontal の各系列に値をドットで添える（同じ値は積み上げる）",
     [](Parsing& p) { p.options.dots = true; }},
    {"--series", "", Takes::Value, "K", "quartiles・frequency・methods で示す系列の番号（B 列が 1、既定: 最初の系列）",
     [](Parsing& p) { p.options.series = parse_series(p.value()); }},
    {"--digits", "", Takes::Value, "N",
     "表示する桁: 計算した数を小数第 N 位まで四捨五入して示す（N は 1〜4、\n"
     "0.50 のように N 桁で書く）。horizontal と coin 以外の --view の --export、\n"
     "--summary・--frequency・--pair の TSV、ウィンドウ（統計量の一覧などの図と\n"
     "列のツールチップ）に効く。②の表と箱ひげ図、JSON は計算したまま",
     [](Parsing& p) { p.options.digits = parse_digits(p.value()); }},
    {"--all-series", "", Takes::Nothing, "", "frequency で全系列の度数と相対度数を並べる",
     [](Parsing& p) { p.options.all_series = true; }},
    {"--methods", "", Takes::Nothing, "",
     "--summary --json の各系列に、ほかの求め方の四分位数 \"methods\" を加える\n"
     "（textbook 教科書、inclusive QUARTILE.INC、exclusive QUARTILE.EXC、hinges ヒンジ）",
     [](Parsing& p) { p.options.methods = true; }},
    {"--frequency", "", Takes::Nothing, "",
     "ウィンドウを開かずに各系列の度数分布表を出力する（TSV、--json で JSON）\n"
     "（階級は --histogram で指定、既定はヒストグラムと同じ）",
     [](Parsing& p) { set_mode(p.options, Options::Mode::Frequency, p.name); }},
    {"--coin", "", Takes::Value, "N,K",
     "仮説検定（コイン投げ）：N 回中 K 回表が出たとき、\n"
     "シミュレーションで確率を求めて判断する\n"
     "（ブックは読まない。--export --view coin では図の設定）",
     [](Parsing& p) { parse_coin(p.options, p.value()); }},
    {"--p", "", Takes::Value, "P", "--coin の表が出る確率（0.5 や 1/2、既定: 1/2）",
     [](Parsing& p) { p.options.coin_p = p.value(); }},
    {"--repeat", "", Takes::Value, "M", "--coin のくり返しの回数（1〜100000、既定: 1000）",
     [](Parsing& p) { p.options.coin_repeat = p.value(); }},
    {"--seed", "", Takes::Value, "S", "--coin の乱数の種（0 以上の整数、既定: 1。同じ種なら同じ結果）",
     [](Parsing& p) { p.options.coin_seed = p.value(); }},
    {"--side", "", Takes::Value, "側",
     "--coin で数える側: upper K 回以上（既定）、lower K 回以下、\n"
     "both 両側（N×P からの離れが K と同じか大きい回数）",
     [](Parsing& p) { p.options.coin_side = parse_side(p.value()); }},
    {"--level", "", Takes::Value, "L", "--coin の判断の基準となる確率（既定: 0.05）",
     [](Parsing& p) { p.options.coin_level = p.value(); }},
    {"--counts", "", Takes::Value, "度数",
     "--coin でシミュレーションの代わりに使う、0 回から N 回までの度数\n"
     "（印刷された表から。カンマで区切る。例: 0,1,4,…）",
     [](Parsing& p) { p.options.coin_counts = p.value(); }},
    {"--pair", "", Takes::Value, "K,L",
     "系列 K を x、L を y として、同じ行の値を組にして n、平均値、分散、\n"
     "標準偏差、共分散、相関係数を出力する（既定は「名前<タブ>値」の行、\n"
     "--json で JSON）。--export では scatter と correlation の x と y",
     [](Parsing& p) { parse_pair(p.options, p.value()); }},
    {"--transform", "", Takes::Value, "K:A,B",
     "系列 K を u = A x + B に変換してから読む（何度でも指定できる。\n"
     "--summary、--pair、--export のすべてに効く）",
     [](Parsing& p) { parse_transform(p.options, p.value()); }},
    {"--mean-lines", "", Takes::Nothing, "", "scatter に x = x̄ と y = ȳ の線を引き、4 つの領域の点を数える",
     [](Parsing& p) { p.options.mean_lines = true; }},
    {"--line", "", Takes::Value, "y=x|y=Kx", "scatter に直線 y = x または y = Kx を引き、上下の点を数える",
     [](Parsing& p) { parse_line(p.options, p.value()); }},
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
  if (options.mode == Mode::Sheets || options.mode == Mode::Coin ||
      (options.mode == Mode::Export && !(view && view->shows_digits))) {
    throw UsageError("--digits は --summary、--frequency、--pair、--view " +
                     view_ids([](const ViewDefinition& v) { return v.shows_digits; }, "・") +
                     " の --export、ウィンドウで使います。");
  }
  if ((options.mode == Mode::Frequency || options.mode == Mode::Pair) && options.json) {
    throw UsageError("--digits は --json とは一緒に使えません（JSON の数は計算したままです）。");
  }
}

// The options that only some views take: those of a setting of the view.
void check_view_options(const Options& options) {
  const bool frequency = options.mode == Options::Mode::Frequency;
  const bool json_classes = options.histogram && options.mode == Options::Mode::Summary && options.json;
  if (options.histogram && !frequency && !json_classes && !view_has(options, "class-width")) {
    throw UsageError("--histogram は --view horizontal・histograms・frequency の --export、--frequency、"
                     "--summary --json と一緒に使います。");
  }
  if (options.cumulative && !(options.histogram && view_has(options, "cumulative"))) {
    throw UsageError("--cumulative は --view horizontal の --histogram と一緒に使います。");
  }
  if (options.all_series && !view_has(options, "all")) throw UsageError("--all-series は --view frequency と一緒に使います。");
  if (options.dots && !view_has(options, "dots")) throw UsageError("--dots は --view horizontal と一緒に使います。");
  if ((options.boxes && !view_has(options, "boxes")) || (!options.shuffle.empty() && !view_has(options, "shuffle"))) {
    throw UsageError("--boxes と --shuffle は --view histograms と一緒に使います。");
  }
  if (options.relative && !(view_has(options, "relative") && (options.histogram || !view_has(options, "histogram")))) {
    throw UsageError("--relative は --view horizontal --histogram か --view histograms と一緒に使います。");
  }
  const ViewDefinition* view = view_of(options);
  if (options.series != 0 && !view_has(options, "series")) {
    throw UsageError("--series は --view " +
                     view_ids([](const ViewDefinition& v) { return v.choice_index("series").has_value(); }, "・") +
                     " と一緒に使います。");
  }
  const bool coin_view = view && view->id == "coin";
  const bool coin_set = !options.coin_p.empty() || !options.coin_repeat.empty() || !options.coin_seed.empty() ||
                        !options.coin_level.empty() || !options.coin_counts.empty() || options.coin_side != "upper";
  if (coin_set && !options.coin && !coin_view) {
    throw UsageError("--p、--repeat、--seed、--side、--level、--counts は --coin と一緒に使います。");
  }
  if (options.coin && options.mode == Options::Mode::Export && !coin_view) {
    throw UsageError("--coin を --export で使うときは --view coin を指定してください。");
  }
  // The box plot takes them too, without --view.
  if ((options.outliers && view && !view_has(options, "outliers")) || (options.mean && view && !view_has(options, "mean"))) {
    throw UsageError("--outliers と --mean は箱ひげ図（--view なし、または --view horizontal）で使います。");
  }
}

// --pair alone asks for the pair's statistics; with --export, for the
// pair a view shows. The lines are the scatter view's.
void check_pair_options(Options& options) {
  using Mode = Options::Mode;
  const bool pair = options.pair_x != 0;
  if (pair && (options.mode == Mode::Summary || options.mode == Mode::Sheets || options.mode == Mode::Frequency ||
               options.mode == Mode::Coin)) {
    throw UsageError("--pair は --summary、--sheets、--frequency、--coin とは一緒に使えません。");
  }
  if (pair && options.mode == Mode::Window) options.mode = Mode::Pair;
  const ViewDefinition* view = view_of(options);
  if (pair && options.mode == Mode::Export && !(view && view->choice_index("y"))) {
    throw UsageError("--export の --pair は --view scatter か --view correlation と一緒に使います。");
  }
  if ((options.mean_lines || options.identity_line || !options.slope.empty()) && !view_has(options, "mean-lines")) {
    throw UsageError("--mean-lines と --line は --export の --view scatter と一緒に使います。");
  }
  if (!options.transforms.empty() && options.mode == Mode::Sheets) {
    throw UsageError("--transform は --sheets とは一緒に使えません。");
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
  // --coin alone is a mode of its own; with --export it sets the coin view.
  if (options.coin && options.mode == Mode::Window) options.mode = Mode::Coin;
  if (options.coin && options.mode != Mode::Coin && options.mode != Mode::Export) {
    throw UsageError("オプション --coin はほかの動作と一緒には使えません。");
  }
  check_pair_options(options);
  if (parsing.json_given && options.mode != Mode::Summary && options.mode != Mode::Frequency &&
      options.mode != Mode::Coin && options.mode != Mode::Pair) {
    throw UsageError("--json は --summary、--frequency、--coin か --pair と一緒に使います。");
  }
  if (options.methods && !(options.mode == Mode::Summary && options.json)) {
    throw UsageError("--methods は --summary --json と一緒に使います。");
  }
  if (parsing.scale_given && options.mode != Mode::Export && options.mode != Mode::ShareQr) {
    throw UsageError("--scale は --export か --share-qr と一緒に使います。");
  }
  if (parsing.sheet_given && (options.mode == Mode::Sheets || options.mode == Mode::Coin)) {
    throw UsageError(std::string("--sheet は ") + (options.mode == Mode::Coin ? "--coin" : "--sheets") + " と一緒には使えません。");
  }
  if ((options.outliers || options.mean) && options.mode != Mode::Export && options.mode != Mode::Window) {
    throw UsageError("--outliers と --mean は --export かウィンドウで使います。");
  }
  if (options.round_axis && ((options.mode != Mode::Export && options.mode != Mode::Window) || !options.view.empty())) {
    throw UsageError("--round-axis は箱ひげ図（--view なしの --export）かウィンドウで使います。");
  }
  if (options.skip_missing && options.mode == Mode::Sheets) throw UsageError("--skip-missing は --sheets と一緒には使えません。");
  if (!options.link.empty() && !options.workbook.empty()) throw UsageError("ブックと共有リンクは一緒には使えません。");
  if (!options.link.empty() && options.mode == Mode::Coin) throw UsageError("--coin は共有リンクのデータを使いません。");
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
  hakohige --pair 1,2 --json --sheet データ１
  hakohige --export 散布図.png --view scatter --pair 1,2 --line y=10x

終了コード: 0 成功、1 ブックを読めなかった（理由は標準エラー出力に）、2 使い方の誤り、
  3 画面表示の部品 hakohige-qt.so がないか壊れている（パッケージを入れ直すか、ビルドし直す）
)";
  return text;
}

std::string usage_message(const UsageError& error) {
  return std::string("hakohige: ") + error.what() + "\n詳しくは hakohige --help を見てください。\n";
}

}  // namespace hakohige

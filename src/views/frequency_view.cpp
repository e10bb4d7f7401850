/*
 * Counts the series into classes shared by the whole sheet and shows one table, or all of them
 * together for comparison. A draw builds the tables of all series whichever one is chosen, then
 * sets the placeholders, and draws or leaves a note. The tables stay in the view, and the export
 * writes them from there. They run parallel to the data set's series, and both drawing and export
 * pair the two by index.
 */
#include "views/frequency_view.h"

#include "core/cell_value.h"
#include "views/horizontal_view.h"

namespace hakohige {

namespace {

constexpr ViewChoice kChoices[] = {
    {"series", ViewChoice::Kind::Series, "系列"},
    {"class-width", ViewChoice::Kind::Entry, "階級の幅"},
    {"class-start", ViewChoice::Kind::Entry, "最初の階級の下端"},
    {"all", ViewChoice::Kind::Switch, "全系列を並べる"},
};

// A cell as CSV (RFC 4180) and the clipboard's tab-separated text quote
// it: in double quotes, its quotes doubled, where it holds one of these.
std::string quoted_where(const std::string& text, const char* specials) {
  // Text without a special character passes unchanged; otherwise a"b becomes "a""b".
  if (text.find_first_of(specials) == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace

FrequencyTables frequency_tables(const ViewData& data, std::string_view class_width, std::string_view class_start) {
  FrequencyTables result;
  const ClassEntries entries = read_class_entries(class_width, class_start);
  if (!entries.problem.empty()) {
    result.problem = entries.problem;
    return result;
  }
  HorizontalExtras extras;
  extras.class_width = entries.width;
  extras.class_start = entries.start;
  result.classes = asked_classes(data, extras);
  if (!result.classes) {
    // Two causes are told apart. If histogram_problem() has something to say, the entries are to
    // blame; if it is silent, the series hold no numbers. The flag marks the second case, where
    // typing other classes would not help.
    result.problem = histogram_problem(data, extras);
    if (result.problem.empty()) {
      result.problem = "シート「" + data.data->sheet + "」の系列には数の値がありません。値のあるシートを選んでください。";
      result.no_values = true;
    }
    return result;
  }
  const HistogramClasses& classes = *result.classes;
  // The first class is spelled out, with the lower end of class 1 as its upper end: a start of 10
  // and a width of 5 read as 10以上15未満.
  result.legend = "階級は " + number_text(classes.start()) + "以上" + number_text(classes.lower(1)) + "未満から幅 " +
                  number_text(classes.width()) + " ずつ（ヒストグラムと同じ。全系列で共通）";
  // A moved start is reported only if one was typed, since the sentence quotes it.
  if (classes.start_moved() && entries.start) {
    result.legend += "。最初の階級の下端は指定の " + number_text(*entries.start) + " から最小値を含む " +
                     number_text(classes.start()) + " にずらしました。";
  }
  for (const Series& series : data.data->series) {
    // A series without a summary still gets a table, made from no values. Skipping it would shift
    // the later tables against their series.
    const SeriesSummary* summary = summary_of(*data.summaries, series.column);
    result.tables.push_back(frequency_table(classes, summary != nullptr ? summary->sorted : std::vector<double>{}));
  }
  return result;
}

const ViewDefinition FrequencyView::kDefinition = {
    "frequency", "度数分布表", "度数分布表…", "Ctrl+Shift+F", true, true, true, kChoices};

FrequencyView::FrequencyView() : TeachingView(kDefinition) {}

void FrequencyView::draw_figure(const ViewData& data, ShownView& shown) {
  tables_ = frequency_tables(data, typed("class-width"), typed("class-start"));
  // An empty entry shows what the classes took for it, whatever the
  // histogram's defaults are.
  ShownChoice& width = shown_choice("class-width");
  // Set before the problem is checked, so the entries have their hints even when no table is
  // drawn; without classes the axis supplies the numbers.
  width.placeholder = number_text(tables_.classes ? tables_.classes->width() : data.axis.AxisStep);
  ShownChoice& start = shown_choice("class-start");
  start.placeholder = number_text(tables_.classes ? tables_.classes->start() : data.axis.AxisBottom);
  if (!tables_.problem.empty()) {
    shown.note = tables_.problem;
    return;
  }
  if (switched_on("all")) {
    std::vector<NamedTable> named;
    // Names and tables are passed by address, so neither vector may change until the drawing is
    // done.
    for (std::size_t i = 0; i < data.data->series.size(); ++i) named.push_back({&data.data->series[i].name, &tables_.tables[i]});
    picture_ = FrequencyPicture();
    DrawFrequencyComparison(named, data.data->unit, tables_.legend, data.digits, picture_);
    shown.picture = picture_.view();
    return;
  }
  const int column = series_shown(*data.data);
  for (std::size_t i = 0; i < data.data->series.size(); ++i) {
    const Series& series = data.data->series[i];
    // The chosen series is known by its column, which need not equal its index.
    if (series.column != column) continue;
    picture_ = FrequencyPicture();
    DrawFrequencyTable(series.name, data.data->unit, tables_.tables[i], tables_.legend, data.digits, picture_);
    shown.picture = picture_.view();
  }
}

std::string FrequencyView::list_text(bool csv) const {
  if (!data() || shown().picture.surface == nullptr) return {};
  const DataSet& drawn = *data()->data;
  const char* separator = csv ? "," : "\t";
  const char* line_end = csv ? "\r\n" : "\n";
  std::string text = csv ? "\xEF\xBB\xBF" : "";
  const auto write_row = [&](const std::vector<std::string>& cells) {
    for (std::size_t j = 0; j < cells.size(); ++j) {
      if (j > 0) text += separator;
      // Only the separator in use calls for quotes: a comma stays bare in tab-separated text.
      text += quoted_where(cells[j], csv ? ",\"\r\n" : "\t\"\r\n");
    }
    text += line_end;
  };
  std::vector<std::string> header = {"系列"};
  header.insert(header.end(), std::begin(kFrequencyHeaders), std::end(kFrequencyHeaders));
  write_row(header);
  for (std::size_t i = 0; i < drawn.series.size() && i < tables_.tables.size(); ++i) {
    for (std::vector<std::string>& cells : frequency_cells(tables_.tables[i], data()->digits)) {
      cells.insert(cells.begin(), text_form(drawn.series[i].name));
      write_row(cells);
    }
  }
  return text;
}

}  // namespace hakohige

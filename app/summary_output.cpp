#include "app/summary_output.h"

#include "core/output_text.h"
#include "core/utf8.h"
#include "stats/dispersion.h"
#include "stats/quartile_methods.h"
#include "stats/statistics.h"
#include "stats/statistics_text.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// "methods": Q1 and Q3 of each way, null for one without them.
void append_methods_json(JsonObject& series, std::span<const double> sorted) {
  const std::optional<QuartileMethods> methods = quartile_methods(sorted);
  JsonObject object(series.key("methods"));
  const auto pair = [&](const char* name, const std::optional<QuartilePair>& q) {
    if (!q) {
      object.key(name) += "null";
      return;
    }
    JsonArray list(object.key(name));
    list.number(q->lower.value);
    list.number(q->upper.value);
  };
  pair("textbook", methods ? std::optional(methods->textbook) : std::nullopt);
  pair("inclusive", methods ? std::optional(methods->inclusive) : std::nullopt);
  pair("exclusive", methods ? methods->exclusive : std::nullopt);
  pair("hinges", methods ? std::optional(methods->hinges) : std::nullopt);
}

void append_series_json(std::string& out, const Series& series, const SeriesSummary* summary, bool methods) {
  JsonObject object(out);
  const bool has = summary != nullptr && summary->has_values();
  object.number("index", series.column);
  object.string("name", text_form(series.name));
  object.number("count", series.count());
  five_numbers_json(object, summary);

  const std::span<const double> sorted = has ? std::span<const double>(summary->sorted) : std::span<const double>();
  const Dispersion spread = dispersion_of(sorted);
  const QuartileSpread quartiles = quartile_spread(sorted);
  object.number_or_null("mean", has, spread.mean.value);
  object.number_or_null("variance", has, spread.variance.value);
  object.number_or_null("sd", has, spread.standard_deviation.value);
  object.number_or_null("iqr", has, quartiles.interquartile_range.value);
  object.number_or_null("semi_iqr", has, quartiles.semi_interquartile_range.value);
  object.number_or_null("lower_fence", has, quartiles.lower_fence.value);
  object.number_or_null("upper_fence", has, quartiles.upper_fence.value);
  {
    JsonArray list(object.key("outliers"));
    for (double v : outliers(sorted)) list.number(v);
  }
  if (methods) append_methods_json(object, sorted);
}

const char* note_kind(ImportNote::Kind kind) {
  switch (kind) {
    case ImportNote::Kind::TextsReadAsZero: return "texts_read_as_zero";
    case ImportNote::Kind::NoNumbers: return "no_numbers";
    case ImportNote::Kind::LeadingNumbers: return "leading_numbers";
    case ImportNote::Kind::MissingSkipped: return "missing_skipped";
    case ImportNote::Kind::BlankEndsSeries: return "blank_ends_series";
    case ImportNote::Kind::ColumnsLeftOut: return "columns_left_out";
    case ImportNote::Kind::RowsLeftOut: return "rows_left_out";
  }
  return "";
}

// The cells a note is about, each with its text as the note cut it and
// what it was read as: at most one per value cell.
void append_noted_cells(std::string& out, const ImportNote& note) {
  JsonArray cells(out);
  for (const NotedCell& cell : note.cells) {
    JsonObject object(cells.next());
    object.string("cell", cell.cell);
    object.string("text", cell.text);
    if (note.kind != ImportNote::Kind::MissingSkipped && !(note.kind == ImportNote::Kind::NoNumbers && note.left_out)) {
      object.number("number", cell.number);
    }
  }
}

void append_notes_json(std::string& out, const std::vector<ImportNote>& notes) {
  using Kind = ImportNote::Kind;
  JsonArray list(out);
  for (const ImportNote& note : notes) {
    JsonObject object(list.next());
    object.string("kind", note_kind(note.kind));
    object.string("sheet", note.sheet);
    if (!note.series.empty()) object.string("series", note.series);
    if (!note.cell.empty()) object.string("cell", note.cell);
    switch (note.kind) {
      case Kind::TextsReadAsZero:
      case Kind::LeadingNumbers:
        append_noted_cells(object.key("cells"), note);
        break;
      case Kind::NoNumbers:
        object.boolean("left_out", note.left_out);
        append_noted_cells(object.key("cells"), note);
        break;
      case Kind::MissingSkipped:
        object.number("blanks", note.count);
        append_noted_cells(object.key("cells"), note);
        break;
      case Kind::BlankEndsSeries:
        object.string("blank", note.blank);
        object.number("count", note.count);
        break;
      case Kind::ColumnsLeftOut:
      case Kind::RowsLeftOut:
        object.number("count", note.count);
        break;
    }
    object.string("message", note_message(note));
  }
}

}  // namespace

std::string summary_tsv(const DataSet& data, const Summaries& summaries, ShownDigits digits) {
  std::string out = "系列名\t個数\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n";
  for (const Series& series : data.series) {
    out += tsv_field(text_form(series.name));
    out += '\t';
    out += std::to_string(series.count());
    const SeriesSummary* summary = summary_of(summaries, series.column);
    const bool has = summary != nullptr && summary->has_values();
    for (const Computed FiveNumbers::*number : {&FiveNumbers::minimum, &FiveNumbers::lower_quartile, &FiveNumbers::median,
                                                &FiveNumbers::upper_quartile, &FiveNumbers::maximum}) {
      out += '\t';
      if (has) out += shown_number(summary->five.*number, digits, number_text);
    }
    out += '\n';
  }
  return out;
}

std::string summary_json(const DataSet& data, const Summaries& summaries, const AxisChoice& axis,
                         const std::string& workbook, const ImportReport& report, bool methods) {
  std::string out;
  {
    JsonObject root(out);
    root.string("workbook", workbook);
    // Paths are bytes; a name in another encoding shows with U+FFFD, and says so.
    if (!is_well_formed_utf8(workbook)) root.key("workbook_bytes_replaced") += "true";
    root.string("sheet", data.sheet);
    root.string("title", text_form(data.title));
    root.string("unit", text_form(data.unit));
    {
      JsonArray list(root.key("series"));
      for (const Series& series : data.series) append_series_json(list.next(), series, summary_of(summaries, series.column), methods);
    }
    append_notes_json(root.key("notes"), report.notes);
    JsonObject axis_object(root.key("axis"));
    axis_object.number("top", axis.AxisTop);
    axis_object.number("bottom", axis.AxisBottom);
    axis_object.number("step", axis.AxisStep);
    axis_object.number("intervals", axis.IntervalCount);
  }
  out += '\n';
  return out;
}

}  // namespace hakohige

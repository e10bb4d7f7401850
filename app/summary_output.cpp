#include "app/summary_output.h"

#include "core/output_text.h"
#include "core/utf8.h"
#include "stats/dispersion.h"
#include "stats/quartiles.h"
#include "stats/statistics.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The five numbers as the summary left them in the state.
struct SummaryNumbers {
  double min, q1, median, q3, max;
};

SummaryNumbers summary_numbers(const AnalysisState& state, int k) {
  return {state.MinValue[at(k)], state.LowerQuartile[at(k)], state.MedianValue[at(k)], state.UpperQuartile[at(k)],
          state.MaxValue[at(k)]};
}

void append_series_json(std::string& out, const AnalysisState& state, int k) {
  JsonObject series(out);
  const bool has = state.HasSummary[at(k)];
  const SummaryNumbers f = summary_numbers(state, k);
  series.number("index", k);
  series.string("name", text_form(state.SeriesName[at(k)]));
  series.number("count", state.SeriesCount[at(k)]);
  series.number_or_null("min", has, f.min);
  series.number_or_null("q1", has, f.q1);
  series.number_or_null("median", has, f.median);
  series.number_or_null("q3", has, f.q3);
  series.number_or_null("max", has, f.max);

  series.number_or_null("mean", has, series_mean(state, k));
  const Dispersion spread = series_dispersion(state, k);
  series.number_or_null("variance", has, spread.variance.value);
  series.number_or_null("sd", has, spread.standard_deviation.value);
  series.number_or_null("iqr", has, interquartile_range(state, k));
  series.number_or_null("semi_iqr", has, semi_interquartile_range(state, k));
  series.number_or_null("lower_fence", has, lower_fence(state, k));
  series.number_or_null("upper_fence", has, upper_fence(state, k));
  JsonArray list(series.key("outliers"));
  for (double v : outliers(state, k)) list.number(v);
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

std::string summary_tsv(const AnalysisState& state, ShownDigits digits) {
  std::string out = "系列名\t個数\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n";
  for (int k = 0; k < kSeriesSlots; ++k) {
    if (!is_present(state, k)) continue;
    out += tsv_field(text_form(state.SeriesName[at(k)]));
    out += '\t';
    out += std::to_string(state.SeriesCount[at(k)]);
    const FiveNumbers f = five_numbers(series_values(state, k));
    for (const Computed* v : {&f.minimum, &f.lower_quartile, &f.median, &f.upper_quartile, &f.maximum}) {
      out += '\t';
      if (state.HasSummary[at(k)]) out += shown_number(*v, digits, number_text);
    }
    out += '\n';
  }
  return out;
}

std::string summary_json(const AnalysisState& state, const AxisChoice& axis, const std::string& workbook,
                         const ImportReport& report) {
  std::string out;
  {
    JsonObject root(out);
    root.string("workbook", workbook);
    // Paths are bytes; a name in another encoding shows with U+FFFD, and says so.
    if (!is_well_formed_utf8(workbook)) root.key("workbook_bytes_replaced") += "true";
    root.string("sheet", report.sheet.empty() ? state.SheetName : report.sheet);
    root.string("title", text_form(state.DataTitle));
    root.string("unit", text_form(state.DataUnit));
    {
      JsonArray list(root.key("series"));
      for (int k = 0; k < kSeriesSlots; ++k) {
        if (is_present(state, k)) append_series_json(list.next(), state, k);
      }
    }
    append_notes_json(root.key("notes"), report.notes);
    JsonObject axis_object(root.key("axis"));
    axis_object.number("top", state.AxisTop);
    axis_object.number("bottom", state.AxisBottom);
    axis_object.number("step", axis.AxisStep);
    axis_object.number("intervals", axis.IntervalCount);
  }
  out += '\n';
  return out;
}

}  // namespace hakohige

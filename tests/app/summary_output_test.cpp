#include "app/summary_output.h"

#include <gtest/gtest.h>

#include <memory>

#include "stats/value_axis.h"
#include "summarised.h"

namespace hakohige {
namespace {

using test_support::Summarised;

Summarised loaded_state() {
  DataSet data;
  data.sheet = "データ１";
  data.title = CellValue::of_text("題\"名");
  data.unit = CellValue::of_number(100);
  using test_support::load_series;
  load_series(data, 0, CellValue::of_text("A組"), {7, 3, 9, 1, 5});
  load_series(data, 2, CellValue::of_number(2020), {0.1 + 0.2});
  load_series(data, 3, CellValue::of_text("空"), {});
  load_series(data, 5, CellValue::of_text(""), {99});  // absent
  return test_support::summarised_data(std::move(data));
}

std::string summary_tsv(const Summarised& s, ShownDigits digits = {}) {
  return hakohige::summary_tsv(s.data, s.summaries, digits);
}

std::string summary_json(const Summarised& s, const std::string& workbook, const ImportReport& report = {}) {
  return hakohige::summary_json(s.data, s.summaries, ScaleValueAxis(s.summaries), workbook, report);
}

TEST(SummaryOutput, TsvHasOneLinePerPresentSeries) {
  const Summarised state = loaded_state();
  EXPECT_EQ(summary_tsv(state),
            "系列名\t個数\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n"
            "A組\t5\t1\t2\t5\t8\t9\n"
            "2020\t1\t0.3\t0.3\t0.3\t0.3\t0.3\n"
            "空\t0\t\t\t\t\t\n");
}

// --digits rounds the five numbers of the TSV on their exact values: the
// median (2.675 + 2.675) / 2 shows 2.68, though its double lies below.
TEST(SummaryOutput, TsvRoundsAsTheDigitsSay) {
  DataSet data;
  test_support::load_series(data, 0, CellValue::of_text("A"), {1, 2.675, 2.675, 8});
  EXPECT_EQ(summary_tsv(test_support::summarised_data(data), {2}), "系列名\t個数\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n"
                                     "A\t4\t1.00\t1.84\t2.68\t5.34\t8.00\n");
}

TEST(SummaryOutput, JsonCarriesTheStoredNumbersAndTheAxis) {
  const Summarised state = loaded_state();
  const std::string json = summary_json(state, "/x/データC2.xlsx");
  EXPECT_EQ(json.rfind("{\"workbook\": \"/x/データC2.xlsx\", \"sheet\": \"データ１\", \"title\": \"題\\\"名\", "
                      "\"unit\": \"100\", \"series\": [",
                      0),
            0u)
      << json;
  EXPECT_NE(json.find("{\"index\": 0, \"name\": \"A組\", \"count\": 5, \"min\": 1, \"q1\": 2, \"median\": 5, \"q3\": 8, "
                      "\"max\": 9, \"mean\": 5, \"variance\": 8, \"sd\": 2.8284271247461903, \"iqr\": 6, "
                      "\"semi_iqr\": 3, \"lower_fence\": -7, \"upper_fence\": 17, \"outliers\": []}"),
            std::string::npos)
      << json;
  // The stored double itself, where the table shows its 15-digit form "0.3".
  EXPECT_NE(json.find("\"name\": \"2020\", \"count\": 1, \"min\": 0.30000000000000004,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"name\": \"空\", \"count\": 0, \"min\": null, \"q1\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"mean\": null, \"variance\": null, \"sd\": null"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"index\": 5"), std::string::npos);
  EXPECT_NE(json.find("\"axis\": {\"top\": 10, \"bottom\": 0, \"step\": 1, \"intervals\": 10}}\n"), std::string::npos)
      << json;
}

TEST(SummaryOutput, JsonListsTheNotesAndTheSheetRead) {
  Summarised state = loaded_state();
  state.data.sheet = "成績";
  ImportReport report;
  using Kind = ImportNote::Kind;
  report.notes = {{Kind::TextsReadAsZero, "成績", "国語", "C4", "", 0, false, {{"C4", "欠席", 0}, {"C9", "公欠", 0}}},
                  {Kind::BlankEndsSeries, "成績", "数学", "D8", "D6", 2, false, {}},
                  {Kind::RowsLeftOut, "成績", "", "A502", "", 3, false, {}}};
  const std::string json = summary_json(state, "/x/成績.csv", report);
  EXPECT_NE(json.find("\"sheet\": \"成績\", "), std::string::npos) << json;
  EXPECT_NE(json.find("\"notes\": [{\"kind\": \"texts_read_as_zero\", \"sheet\": \"成績\", \"series\": \"国語\", "
                      "\"cell\": \"C4\", \"cells\": [{\"cell\": \"C4\", \"text\": \"欠席\", \"number\": 0}, "
                      "{\"cell\": \"C9\", \"text\": \"公欠\", \"number\": 0}], "
                      "\"message\": \"国語：文字のセル 2 個（欠席 1、公欠 1）を 0 として読みました\"}, "
                      "{\"kind\": \"blank_ends_series\", \"sheet\": \"成績\", \"series\": \"数学\", \"cell\": \"D8\", "
                      "\"blank\": \"D6\", \"count\": 2, "
                      "\"message\": \"数学：D6 が空白のため、D8 から下の 2 個は読みませんでした\"}, "
                      "{\"kind\": \"rows_left_out\", \"sheet\": \"成績\", \"cell\": \"A502\", \"count\": 3, "
                      "\"message\": \"成績 A502 から下の 3 行は読みませんでした（値は 500 個まで）\"}], \"axis\": "),
            std::string::npos)
      << json;
  EXPECT_NE(summary_json(state, "/x/b.xlsx").find("\"notes\": [], \"axis\""), std::string::npos);
}

TEST(SummaryOutput, TsvNamesNeverSplitOrShiftARow) {
  DataSet data;
  const std::pair<std::string, std::string> names[] = {
      {"1組\n男子", "1組\\n男子"},
      {"A\tB", "A\\tB"},
      {"行\r\n末", "行\\r\\n末"},
      {"C:\\組", "C:\\\\組"},
      {"\"引用\"", "\"引用\""},
  };
  std::string expected = "系列名\t個数\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n";
  int k = 0;
  for (const auto& [name, field] : names) {
    test_support::load_series(data, k++, name, {1});
    expected += field + "\t1\t1\t1\t1\t1\t1\n";
  }
  EXPECT_EQ(summary_tsv(test_support::summarised_data(data)), expected);
}

TEST(SummaryOutput, JsonHasNoInfinityAndOnlyWellFormedText) {
  DataSet data;
  data.sheet = "データ１";
  test_support::load_series(data, 0, "端", {-1.7e308, 1.7e308});
  const Summarised state = test_support::summarised_data(data);
  const std::string json = summary_json(state, "/x/\xff\xc3(.xlsx");
  // The variance, the interquartile range and the fences lie past the doubles; the standard deviation does not.
  EXPECT_NE(json.find("\"min\": -1.7e+308, \"q1\": -1.7e+308, \"median\": 0, \"q3\": 1.7e+308, \"max\": 1.7e+308, "
                      "\"mean\": 0, \"variance\": null, \"sd\": 1.7e+308, "
                      "\"iqr\": null, \"semi_iqr\": null, \"lower_fence\": null, \"upper_fence\": null"),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("inf"), std::string::npos) << json;
  EXPECT_EQ(json.rfind("{\"workbook\": \"/x/\uFFFD\uFFFD(.xlsx\", \"workbook_bytes_replaced\": true, \"sheet\"", 0), 0u)
      << json;
  // A path that is well-formed has no such field.
  EXPECT_EQ(summary_json(state, "/x/データ.xlsx").find("replaced"), std::string::npos);
}

}  // namespace
}  // namespace hakohige

// The desktop's half of the case tables that the browser engine's test
// reads too: each workbook loaded from its bytes, as the page loads it,
// through the form's stages ① and ②.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_table.h"
#include "form/form.h"
#include "workbook/package/byte_source.h"
#include "workbook/workbook_error.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;

using Row = test_support::CaseRow;

std::vector<Row> read_table(const std::string& name) { return test_support::read_case_table(name); }

std::string bytes_of(const std::string& workbook) {
  const fs::path built(HAKOHIGE_BINARY_DIR);
  const fs::path path = workbook == "データC2.xlsx" ? built / "app" / workbook : built / "tests" / "cases" / workbook;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh form with the sheet chosen by its option button.
void choose(Form1& form, const std::string& sheet) {
  form.Form_Load();
  const auto at = std::find(kSheetNames.begin(), kSheetNames.end(), sheet);
  ASSERT_NE(at, kSheetNames.end()) << sheet;
  form.Option1_Click(static_cast<int>(at - kSheetNames.begin()));
}

void load(Form1& form, const std::string& workbook) {
  const std::string bytes = bytes_of(workbook);
  MemorySource source(bytes);
  form.Command2_Click(source, workbook);
}

// The name, the count and the five numbers of column k after ②, as the
// table prints them ("-" for each of the five without values).
Row summarised_column(const Form1& form, int k) {
  const Series* series = form.data->column(k);
  if (series == nullptr) return {"(absent)"};
  Row cells = {text_form(series->name), std::to_string(series->count())};
  const SeriesSummary* summary = summary_of(*form.summaries, k);
  for (const Computed FiveNumbers::*number : {&FiveNumbers::minimum, &FiveNumbers::lower_quartile, &FiveNumbers::median,
                                              &FiveNumbers::upper_quartile, &FiveNumbers::maximum}) {
    cells.push_back(summary->has_values() ? number_text((summary->five.*number).value) : "-");
  }
  return cells;
}

TEST(SharedCases, Summaries) {
  const std::vector<Row> rows = read_table("summaries.tsv");
  ASSERT_GT(rows.size(), 10u);
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 10u);
    SCOPED_TRACE(row[0] + " " + row[1] + " " + row[3]);
    Form1 form;
    choose(form, row[1]);
    load(form, row[0]);
    form.Command3_Click();
    EXPECT_EQ(summarised_column(form, std::stoi(row[2])), Row(row.begin() + 3, row.end()));
  }
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at - from));
    if (at == std::string::npos) return parts;
    from = at + separator.size();
  }
}

// A source of the grade book read into a fresh form, with or without
// 欠測を除いて読む: a workbook by ①, a .html or .txt as a paste of it.
void read_grade_book(Form1& form, const std::string& source, bool skip) {
  choose(form, "データ１");
  form.import_options.skip_missing = skip;
  const std::string bytes = bytes_of(source);
  if (source.ends_with(".html")) {
    form.paste({bytes, ""});
  } else if (source.ends_with(".txt")) {
    form.paste({"", bytes});
  } else {
    load(form, source);
  }
}

TEST(SharedCases, GradeBookCountsAlikeInEveryFormat) {
  const std::vector<Row> rows = read_table("gradebook.tsv");
  ASSERT_EQ(rows.size(), 8u);
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 10u);
    for (const std::string& source : split(row[0], ",")) {
      SCOPED_TRACE(source + " skip " + row[1] + " " + row[3]);
      Form1 form;
      read_grade_book(form, source, row[1] == "1");
      form.Command3_Click();
      EXPECT_EQ(summarised_column(form, std::stoi(row[2])), Row(row.begin() + 3, row.end()));
    }
  }
}

TEST(SharedCases, GradeBookNotesAlikeInEveryFormat) {
  const std::vector<Row> rows = read_table("gradebook_notes.tsv");
  ASSERT_EQ(rows.size(), 3u);
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    for (const std::string& source : split(row[0], ",")) {
      SCOPED_TRACE(source + " skip " + row[1]);
      Form1 form;
      read_grade_book(form, source, row[1] == "1");
      std::vector<std::string> notes;
      for (const ImportNote& note : form.load_report.notes) notes.push_back(note_message(note));
      EXPECT_EQ(notes, split(row[2], "｜"));
    }
  }
}

TEST(SharedCases, Errors) {
  const std::vector<Row> rows = read_table("errors.tsv");
  ASSERT_GT(rows.size(), 3u);
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0]);
    Form1 form;
    choose(form, row[1]);
    try {
      load(form, row[0]);
      ADD_FAILURE() << "loaded";
    } catch (const WorkbookError& error) {
      EXPECT_EQ(japanese_message(error), row[2]);
    }
    EXPECT_EQ(form.window_state(), WindowState::Fresh);
  }
}

}  // namespace
}  // namespace hakohige

#include "form/form.h"

#include <gtest/gtest.h>


#include <filesystem>

#include "temp_dir.h"
#include "views/horizontal_view.h"
#include "views/statistics_view.h"
#include "workbook/workbook_error.h"
#include "xlsx_fixture.h"

namespace hakohige {
namespace {

namespace fs = std::filesystem;
using test_support::data_sheet;
using test_support::write_workbook;

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workbook_ = dir_ / "データC2.xlsx";
    write_workbook(workbook_, {data_sheet("サンプル", "五人の点数", {{"A組", {7, 3, 9, 1, 5}}, {"B組", {12, 57}}}),
                               data_sheet("データ３", "三組", {{"C組", {40, 50, 60}}})});
    form_.Form_Load();
    form_.Picture2.surface.set_inner_size(15200, 3300);
    form_.Picture3.surface.set_inner_size(14600, 5000);
  }

  test_support::TempDir dir_;
  fs::path workbook_;
  Form1 form_;
};

TEST_F(FormTest, StartsFresh) {
  EXPECT_EQ(form_.window_state(), WindowState::Fresh);
  EXPECT_EQ(form_.Label1.BackColor, kFormGreen);
  EXPECT_EQ(form_.Label1.Caption, "");
  EXPECT_FALSE(form_.Picture2.surface.Visible);
  EXPECT_FALSE(form_.Picture3.surface.Visible);
  EXPECT_EQ(form_.SheetName, "サンプル");
  EXPECT_EQ(form_.data, nullptr);
  EXPECT_EQ(form_.view_data(), std::nullopt);
  // The elements that start-up creates, and which of them show.
  EXPECT_TRUE(form_.Picture2.ColumnRules.exists(12));
  EXPECT_TRUE(form_.Picture2.ColumnRules[12].Visible);
  EXPECT_EQ(form_.Picture2.ColumnRules[12].X1, 2280);
  EXPECT_TRUE(form_.Picture3.Frame[12].Visible);
  EXPECT_FALSE(form_.Picture3.Whiskers[11].Visible);
  EXPECT_TRUE(form_.Picture3.Whiskers[0].Visible);
  EXPECT_FALSE(form_.Picture3.Whiskers.exists(12));
  EXPECT_TRUE(form_.Picture3.Grid.exists(12));
  EXPECT_FALSE(form_.Picture3.Grid[0].Visible);
  EXPECT_FALSE(form_.Picture3.Ticks.exists(12));
  EXPECT_EQ(form_.Picture3.Medians[5].BorderWidth, 2);
  EXPECT_EQ(form_.Picture3.Grid[3].BorderStyle, LineStyle::Dotted);
}

TEST_F(FormTest, StagesBecomeUsableInOrderAndASheetChoiceResets) {
  form_.Command2_Click(workbook_);
  EXPECT_EQ(form_.window_state(), WindowState::Loaded);
  EXPECT_EQ(form_.Label1.Caption, "五人の点数");
  EXPECT_EQ(form_.Label1.BackColor, kLabelWhite);
  form_.Command3_Click();
  EXPECT_EQ(form_.window_state(), WindowState::Summarised);
  EXPECT_TRUE(form_.Picture2.surface.Visible);
  form_.Command4_Click();
  EXPECT_EQ(form_.window_state(), WindowState::Plotted);
  EXPECT_TRUE(form_.Picture3.surface.Visible);

  // ① again keeps ② and ③ and both figures.
  form_.Command2_Click(workbook_);
  EXPECT_EQ(form_.window_state(), WindowState::Plotted);

  form_.Option1_Click(3);
  EXPECT_EQ(form_.window_state(), WindowState::Fresh);
  EXPECT_EQ(form_.SheetName, "データ３");
  EXPECT_EQ(form_.Label1.Caption, "");
  EXPECT_EQ(form_.Label1.BackColor, kFormGreen);
  EXPECT_FALSE(form_.Picture2.surface.Visible);
  EXPECT_FALSE(form_.Picture3.surface.Visible);
  EXPECT_EQ(summary_of(*form_.summaries, 1)->five.maximum.value, 57);  // results stay; only hidden
  EXPECT_EQ(form_.view_data(), std::nullopt);  // the views show nothing in the first state

  form_.Command2_Click(workbook_);
  EXPECT_EQ(form_.window_state(), WindowState::Loaded);
  EXPECT_FALSE(form_.Command4Enabled);  // ③ waits for ② on the new data
  EXPECT_EQ(form_.Label1.Caption, "三組");

  // The option already chosen resets all the same.
  form_.Command3_Click();
  form_.Option1_Click(3);
  EXPECT_EQ(form_.window_state(), WindowState::Fresh);
}

TEST_F(FormTest, LoadWithoutSummaryPlotsTheEarlierResults) {
  form_.Command2_Click(workbook_);
  form_.Command3_Click();
  form_.Command4_Click();
  const float whisker_top = form_.Picture3.Whiskers[0].Y1;

  const fs::path other = dir_ / "other.xlsx";
  write_workbook(other, {data_sheet("サンプル", "別のデータ", {{"A組", {100, 200, 300}}, {"B組", {1000}}})});
  form_.Command2_Click(other);
  form_.Command4_Click();
  EXPECT_EQ(summary_of(*form_.summaries, 0)->five.maximum.value, 9);  // the summary has not run again
  EXPECT_EQ(form_.axis.AxisTop, 60);  // of 9 and 57, not of 300 and 1000
  EXPECT_EQ(form_.Picture3.Whiskers[0].Y1, whisker_top);
  EXPECT_EQ(form_.Label1.Caption, "別のデータ");
}

// 「目盛りを整える」 gives ③ the round axis of the teaching views, for the
// next ③; off, the step table's axis, as it always was.
TEST_F(FormTest, TheRoundAxisIsTheBoxPlotsOnlyWhenAskedFor) {
  const fs::path averages = dir_ / "averages.xlsx";
  write_workbook(averages, {data_sheet("サンプル", "打率", {{"A", {0.215, 0.262, 0.342}}})});
  form_.Command2_Click(averages);
  form_.Command3_Click();
  form_.Command4_Click();
  EXPECT_EQ(form_.axis.AxisTop, 1);  // the step table has no step below 1
  EXPECT_EQ(form_.axis.IntervalCount, 1);
  form_.extras.round_axis = true;
  form_.Command4_Click();
  EXPECT_EQ(form_.axis.AxisBottom, 0.2);
  EXPECT_EQ(form_.axis.AxisTop, 0.36);
  EXPECT_EQ(form_.axis.AxisStep, 0.02);
  EXPECT_EQ(form_.axis.IntervalCount, 8);
  form_.extras.round_axis = false;
  form_.Command4_Click();
  EXPECT_EQ(form_.axis.AxisTop, 1);
}

TEST_F(FormTest, FailedLoadChangesNothing) {
  form_.Command2_Click(workbook_);
  form_.Command3_Click();
  const std::shared_ptr<const DataSet> before = form_.data;
  const std::shared_ptr<const Summaries> summaries = form_.summaries;
  form_.Option1_Click(5);  // a sheet the workbook does not have
  const std::string sheet = form_.SheetName;
  EXPECT_THROW(form_.Command2_Click(workbook_), WorkbookError);
  EXPECT_THROW(form_.Command2_Click(dir_ / "missing.xlsx"), WorkbookError);
  EXPECT_EQ(form_.window_state(), WindowState::Fresh);
  EXPECT_EQ(form_.SheetName, sheet);
  EXPECT_EQ(form_.data, before);
  EXPECT_EQ(form_.summaries, summaries);
  EXPECT_EQ(form_.Label1.Caption, "");
}

// A sheet chosen by name resets as an option button does; the option of
// that name counts as chosen, none for another name.
TEST_F(FormTest, ASheetChosenByNameResetsAsAnOptionButtonDoes) {
  form_.Command2_Click(workbook_);
  form_.Command3_Click();
  form_.choose_sheet("データ３");
  EXPECT_EQ(form_.window_state(), WindowState::Fresh);
  EXPECT_EQ(form_.SheetName, "データ３");
  EXPECT_EQ(form_.Option1Value, 3);
  EXPECT_EQ(form_.Label1.Caption, "");
  EXPECT_FALSE(form_.Picture2.surface.Visible);

  form_.choose_sheet("集計");
  EXPECT_EQ(form_.SheetName, "集計");
  EXPECT_EQ(form_.Option1Value, -1);
}

// A paste is a load from the clipboard: the same stages follow, and a
// failed one changes nothing.
TEST_F(FormTest, APasteLoadsAndAFailedOneChangesNothing) {
  form_.paste({"", "A組\tB組\n3\t4\n5\t欠席\n"});
  EXPECT_EQ(form_.window_state(), WindowState::Loaded);
  EXPECT_EQ(form_.Label1.Caption, "貼り付けたデータ");
  EXPECT_EQ(form_.load_report.notes.size(), 1u);
  form_.Command3_Click();
  EXPECT_EQ(summary_of(*form_.summaries, 1)->five.maximum.value, 4);

  const std::shared_ptr<const DataSet> before = form_.data;
  EXPECT_THROW(form_.paste({"", ""}), WorkbookError);
  EXPECT_EQ(form_.window_state(), WindowState::Summarised);
  EXPECT_EQ(form_.data, before);
  EXPECT_EQ(form_.load_report.notes.size(), 1u);
}

// A link is shared data, opened as a paste is; read past missing values,
// it opens read so. A link copied alone and pasted opens too, a broken one
// says what is wrong, and a block that holds a link is still a block.
TEST_F(FormTest, ASharedLinkOpensTheDataItCarries) {
  form_.import_options.skip_missing = true;
  form_.Command2_Click(workbook_);
  const std::string link = form_.share_link("https://school.example/hakohige/");
  const std::shared_ptr<const DataSet> sent = form_.data;

  Form1 other;
  other.Form_Load();
  other.open_link(link);
  EXPECT_EQ(other.window_state(), WindowState::Loaded);
  EXPECT_TRUE(other.import_options.skip_missing);
  EXPECT_TRUE(other.shows_paste());
  EXPECT_EQ(other.Label1.Caption, "五人の点数");
  EXPECT_EQ(other.data->series.at(1).values, sent->series.at(1).values);
  EXPECT_EQ(other.share_link("https://school.example/hakohige/"), link);

  Form1 pasted;
  pasted.Form_Load();
  pasted.paste({"", "  " + link + "\r\n"});
  EXPECT_EQ(pasted.data->series.at(0).values, sent->series.at(0).values);
  try {
    pasted.paste({"", link.substr(0, link.size() - 8)});
    ADD_FAILURE() << "a cut link opened";
  } catch (const WorkbookError& e) {
    EXPECT_EQ(e.kind(), WorkbookError::Kind::BrokenLink);
  }
  EXPECT_EQ(pasted.data->series.at(0).values, sent->series.at(0).values);
  pasted.paste({"", "リンク\n" + link + "\n"});
  EXPECT_EQ(pasted.Label1.Caption, "貼り付けたデータ");
}

// A paste is other data: the table and the plot of what was on show go,
// as after a sheet choice, and ② and ③ come again. It has no unit, which no
// figure shows as 「()」.
TEST_F(FormTest, APasteShowsNewDataWithoutAUnit) {
  form_.Command2_Click(workbook_);
  form_.Command3_Click();
  form_.Command4_Click();
  form_.paste({"", "A組\tB組\n3\t4\n5\t6\n"});
  EXPECT_EQ(form_.window_state(), WindowState::Loaded);
  EXPECT_FALSE(form_.Picture2.surface.Visible);
  EXPECT_FALSE(form_.Picture3.surface.Visible);
  EXPECT_FALSE(form_.Command4Enabled);

  form_.Command3_Click();
  form_.Command4_Click();
  StatisticsView statistics;
  HorizontalView horizontal;
  for (TeachingView* view : std::initializer_list<TeachingView*>{&statistics, &horizontal}) {
    view->follow(form_.view_data());
    view->draw();
  }
  for (const Surface* surface : std::initializer_list<const Surface*>{&form_.Picture2.surface, &form_.Picture3.surface, &statistics.picture().surface,
                                 &horizontal.picture().surface}) {
    for (const PrintedText& text : surface->texts()) EXPECT_EQ(text.Text.find("()"), std::string::npos) << text.Text;
  }
}

}  // namespace
}  // namespace hakohige

#include "core/cell_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/data_set.h"

namespace hakohige {
namespace {

TEST(NumberText, WritesFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12.5, "12.5"},
      {3, "3"},
      {0.1 + 0.2, "0.3"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {100000, "100000"},
      {0, "0"},
      {-0.0, "0"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {9999999999999999.0, "1E+16"},  // rounds up to 16 digits: exponent form
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {0.000009999999999999999, "0.00001"},  // rounds into fixed range
      {0.000001, "1E-06"},
      {-0.00000025, "-2.5E-07"},
      {1e-5 * 0.5, "5E-06"},
      {1.5e300, "1.5E+300"},
      {5e-324, "4.94065645841247E-324"},
      {-273.15, "-273.15"},
      {1e14, "100000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(TextForm, CoversEveryKind) {
  EXPECT_EQ(text_form(CellValue{}), "");
  EXPECT_EQ(text_form(CellValue::of_text("12.5 cm")), "12.5 cm");
  EXPECT_EQ(text_form(CellValue::of_number(2020)), "2020");
  EXPECT_EQ(text_form(CellValue::of_boolean(true)), "TRUE");
  EXPECT_EQ(text_form(CellValue::of_boolean(false)), "FALSE");
  EXPECT_EQ(text_form(CellValue::of_error("#DIV/0!")), "#DIV/0!");
}

TEST(TextForm, EmptinessAndLength) {
  EXPECT_TRUE(is_empty_text(CellValue{}));
  EXPECT_TRUE(is_empty_text(CellValue::of_text("")));
  EXPECT_FALSE(is_empty_text(CellValue::of_text(" ")));
  EXPECT_FALSE(is_empty_text(CellValue::of_number(0)));
  EXPECT_FALSE(is_empty_text(CellValue::of_boolean(false)));
  EXPECT_FALSE(is_empty_text(CellValue::of_error("#N/A")));

  EXPECT_EQ(text_length(CellValue::of_text("１組")), 2u);  // characters, not bytes
  EXPECT_EQ(text_length(CellValue::of_text("データ１")), 4u);
  EXPECT_EQ(text_length(CellValue::of_number(-12.5)), 5u);
  EXPECT_EQ(text_length(CellValue{}), 0u);
}

TEST(LeadingNumber, ReadsWhatTheTextBeginsWith) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},
      {"1 000", 1000},
      {" \t\n-4 2", -42},
      {"2.5E3", 2500},
      {"2.5e-3", 0.0025},
      {"1D2", 100},
      {"1E", 1},
      {"1E+", 1},
      {"&HFF", 255},
      {"&hff", 255},
      {"&O17", 15},
      {"&H", 0},
      {"&X1", 0},
      {"1,500", 1},
      {"12.5 cm", 12.5},
      {"abc", 0},
      {"", 0},
      {" ", 0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"+7", 7},
      {"1.2.3", 1.2},
      {"--1", 0},
      {"0.1", 0.1},
      {"1E-999", 0},
      {"0.0000", 0},
      {"TRUE", 0},
      {"#N/A", 0},
      {"８５", 85},
      {"－５", -5},
      {"\u2212" "５", -5},  // U+2212 MINUS SIGN
      {"＋７", 7},
      {"１.５", 1.5},
      {"１．５", 1.5},
      {"\u3000" "12", 12},
      {"\u00A0" "12" "\u00A0", 12},
      {"１，５００", 1},  // the comma still ends the number
      {"１／２", 1},     // only these characters fold
      {"１ｅ３", 1},
      {"0.30000000000000004", 0.30000000000000004},
  };
  for (const auto& c : cases) {
    const auto v = leading_number(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;
  }
}

// Whether the text said nothing but the number, and whether it began with
// one at all: what decides a note, and what 欠測を除いて読む leaves out.
TEST(LeadingNumber, TellsWhetherTheNumberWasTheWholeText) {
  const struct {
    const char* text;
    bool whole;
    bool found;
  } cases[] = {
      {"85", true, true},       {" 12 ", true, true},     {"８５", true, true},    {"\u3000" "－１２．５", true, true},
      {"1 000", true, true},    {"2.5E3", true, true},    {"&HFF", true, true},    {"12.", true, true},
      {"-0", true, true},       {"0.0000", true, true},   {"1,500", false, true},  {"12.5 cm", false, true},
      {"欠席", false, false},   {"", false, false},       {" ", false, false},     {".", false, false},
      {"+", false, false},      {"1E", false, true},      {"1E+", false, true},    {"&H", false, false},
      {"&X1", false, false},    {"--1", false, false},    {"1.2.3", false, true},  {"TRUE", false, false},
      {"-", false, false},      {"－", false, false},     {"&O7x", false, true},
  };
  for (const auto& c : cases) {
    const auto reading = read_leading_number(c.text);
    ASSERT_TRUE(reading.has_value()) << c.text;
    EXPECT_EQ(reading->whole, c.whole) << c.text;
    EXPECT_EQ(reading->found, c.found) << c.text;
  }
}

TEST(LeadingNumber, FoldsOnlyTheCharactersOfNumbers) {
  EXPECT_EQ(fold_number_characters("１２３４５６７８９０＋－．，\u2212\u3000\u00A0"), "1234567890+-.,-  ");
  EXPECT_EQ(fold_number_characters("／ｅＥ＄￥％組ー"), "／ｅＥ＄￥％組ー");
}

TEST(LeadingNumber, TooLargeForADoubleIsAnError) {
  const std::string huge_hex = "&H" + std::string(300, 'F');  // 16^300
  for (const std::string& text : {std::string("1E999"), std::string("-1E400"), std::string("1e309"), huge_hex}) {
    EXPECT_FALSE(leading_number(text).has_value()) << text;
  }
  EXPECT_EQ(leading_number("1.7976931348623157E308"), std::numeric_limits<double>::max());
}

TEST(LeadingNumber, NumberThroughItsTextFormRoundsTo15Digits) {
  EXPECT_EQ(*leading_number(number_text(0.1 + 0.2)), 0.3);
  EXPECT_EQ(*leading_number(number_text(1.0 / 3)), 0.333333333333333);
}

// A data set holds its present series by column; the other columns have none.
TEST(DataSet, FindsASeriesByItsColumn) {
  DataSet data;
  EXPECT_EQ(data.column(0), nullptr);
  data.series = {{0, CellValue::of_text("A"), {}, {1, 2}, {2, 3}}, {3, CellValue::of_number(2020), {}, {}, {}}};
  ASSERT_NE(data.column(3), nullptr);
  EXPECT_EQ(data.column(3)->name, CellValue::of_number(2020));
  EXPECT_EQ(data.column(3)->count(), 0);
  EXPECT_EQ(data.column(0)->count(), 2);
  EXPECT_EQ(data.column(1), nullptr);
  EXPECT_EQ(data.column(kSeriesSlots), nullptr);
}

}  // namespace
}  // namespace hakohige

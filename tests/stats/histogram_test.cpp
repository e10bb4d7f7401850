#include "stats/histogram.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "summarised.h"

namespace hakohige {
namespace {

TEST(Histogram, ClassesCoverEveryValueLeftClosed) {
  struct Case {
    const char* what;
    double width, start;
    std::vector<double> values;  // ascending
    double first_lower;
    bool moved;
    std::vector<int> frequencies;
  };
  const Case cases[] = {
      {"values inside", 10, 0, {3, 15, 17, 29}, 0, false, {1, 2, 1}},
      {"a value on an end belongs to the class it starts", 10, 0, {0, 10, 19.5, 20, 25}, 0, false, {1, 2, 2}},
      {"the maximum on an end gets a class of its own", 5, 10, {10, 12, 15, 20}, 10, false, {2, 1, 1}},
      {"a start above the minimum moves down by whole widths", 5, 12, {3, 8, 19}, 2, true, {1, 1, 0, 1}},
      {"a start far below the minimum moves up", 10, -100, {31, 45}, 30, true, {1, 1}},
      {"decimal ends as they are written", 0.1, 0, {0.1, 0.2, 0.3, 0.3, 0.7}, 0.1, true,
       {1, 1, 2, 0, 0, 0, 1}},
      {"negative values", 2, -6, {-5.5, -4, 0.5}, -6, false, {1, 1, 0, 1}},
      {"one value", 3, 0, {4}, 3, true, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto classes = histogram_classes(c.width, c.start, c.values.front(), c.values.back());
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->start(), c.first_lower);
    EXPECT_EQ(classes->start_moved(), c.moved);
    EXPECT_EQ(classes->frequencies(c.values), c.frequencies);
    EXPECT_LE(classes->start(), c.values.front());
    EXPECT_GT(classes->lower(classes->count()), c.values.back());
  }
}

TEST(Histogram, EndsReadAsWritten) {
  const auto classes = histogram_classes(0.1, 0, 0, 0.95);
  ASSERT_TRUE(classes);
  EXPECT_EQ(classes->count(), 10);
  EXPECT_EQ(classes->lower(3), 0.3);  // not 0.30000000000000004
  EXPECT_EQ(classes->lower(7), 0.7);
  EXPECT_EQ(classes->class_of(0.3), 3);
  EXPECT_EQ(classes->class_of(0.29999999999999999), 3);  // the same double as 0.3
  EXPECT_EQ(classes->class_of(0.2999999), 2);
}

TEST(Histogram, UnusableWidthsOrStarts) {
  EXPECT_FALSE(histogram_classes(0, 0, 1, 2));
  EXPECT_FALSE(histogram_classes(-1, 0, 1, 2));
  EXPECT_FALSE(histogram_classes(std::numeric_limits<double>::infinity(), 0, 1, 2));
  EXPECT_FALSE(histogram_classes(1, std::numeric_limits<double>::quiet_NaN(), 1, 2));
  EXPECT_FALSE(histogram_classes(1e-7, 0, 1e9, 1e9));      // ends no longer differ at 15 digits
  EXPECT_FALSE(histogram_classes(1, 0, 0, 100));           // 101 classes
  EXPECT_TRUE(histogram_classes(1, 0, 0, 99.5));           // 100
  EXPECT_TRUE(histogram_classes(1e-300, 0, 0, 0));         // zeros have no digits to lose
  EXPECT_TRUE(histogram_classes(1, -1e9, 5, 6));           // a far-off start, few classes
}

// Left empty, the classes take the round axis' step and start at the
// multiple of it at or below the smallest value of all series, not at
// the axis' bottom; a width typed alone starts at its own multiple.
TEST(Histogram, DefaultClassesStartAtAMultipleOfTheWidth) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> series;
    std::optional<double> width, start;
    double first_lower, class_width;
    int count;
  };
  const Case cases[] = {
      {"10-point quiz", {{3, 5, 7, 10}, {2, 9}}, {}, {}, 2, 1, 9},
      {"width 5 on a 50-point quiz", {{12, 23, 37, 50}}, 5, {}, 10, 5, 9},
      {"batting averages", {{0.215, 0.262, 0.342}}, {}, {}, 0.2, 0.02, 8},
      {"below 0", {{-3.5, 0, 8.2}}, {}, {}, -4, 2, 7},
      {"width typed, start typed", {{12, 50}}, 5, 11, 11, 5, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataSet data;
    int k = 0;
    for (const std::vector<double>& values : c.series) {
      test_support::load_series(data, k, CellValue::of_number(k + 1), values);
      ++k;
    }
    const auto classes = summary_classes(test_support::summarised_data(std::move(data)).summaries, c.width, c.start);
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->start(), c.first_lower);
    EXPECT_EQ(classes->width(), c.class_width);
    EXPECT_EQ(classes->count(), c.count);
  }
  EXPECT_FALSE(summary_classes({}, {}, {}));
}

// Checked against Fraction(count, total) rounded half up to 0.01.
TEST(Histogram, RelativeFrequenciesRoundHalfUpOnTheExactQuotient) {
  struct Case {
    int count, total;
    const char* text;
  };
  const Case cases[] = {{1, 8, "0.13"},  {1, 40, "0.03"},  {3, 8, "0.38"},   {1, 3, "0.33"}, {2, 3, "0.67"},
                        {7, 7, "1.00"},  {0, 5, "0.00"},   {1, 200, "0.01"}, {1, 201, "0.00"}, {499, 500, "1.00"},
                        {21, 40, "0.53"}, {9, 200, "0.05"}};
  for (const Case& c : cases) EXPECT_EQ(relative_frequency_text(c.count, c.total), c.text) << c.count << '/' << c.total;
}

}  // namespace
}  // namespace hakohige

#include "core/typed_entry.h"

#include <gtest/gtest.h>

namespace hakohige {
namespace {

TEST(TypedEntry, RatiosAsDecimalsOrFractions) {
  struct Case {
    const char* typed;
    std::optional<TypedRatio> read;
  };
  const Case cases[] = {
      {"1/2", TypedRatio{1, 2}},   {"１／６", TypedRatio{1, 6}}, {" 3 / 10 ", TypedRatio{3, 10}},
      {"0.5", TypedRatio{5, 10}},  {"０．０５", TypedRatio{5, 100}}, {".25", TypedRatio{25, 100}},
      {"1", TypedRatio{1, 1}},     {"+0.3", TypedRatio{3, 10}},  {"1/0", std::nullopt},
      {"-0.5", std::nullopt},      {"1/2/3", std::nullopt},      {"0.5%", std::nullopt},
      {"", std::nullopt},          {".", std::nullopt},          {"1e-1", std::nullopt},
      {"0.1234567890123456789", std::nullopt},  // past 18 digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<TypedRatio> read = typed_ratio(c.typed);
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (!read) continue;
    EXPECT_EQ(read->numerator, c.read->numerator);
    EXPECT_EQ(read->denominator, c.read->denominator);
  }
}

TEST(TypedEntry, SeedsAreWholeNumbersOf64Bits) {
  EXPECT_EQ(typed_seed("2025"), 2025U);
  EXPECT_EQ(typed_seed("２０２５"), 2025U);
  EXPECT_EQ(typed_seed("18446744073709551615"), UINT64_MAX);
  EXPECT_FALSE(typed_seed("18446744073709551616"));
  EXPECT_FALSE(typed_seed("-1"));
  EXPECT_FALSE(typed_seed("1.5"));
  EXPECT_FALSE(typed_seed(" "));
}

}  // namespace
}  // namespace hakohige

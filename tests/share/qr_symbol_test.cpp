#include "share/qr_symbol.h"

#include <gtest/gtest.h>

#include <string>

namespace hakohige {
namespace {

TEST(QrSymbol, TakesTheSmallestVersionThatHoldsTheLink) {
  const std::optional<QrSymbol> code = share_qr_symbol("https://school.example/#d=1.abc");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->version, 3);  // 31 bytes: version 2 at M holds 26
  EXPECT_EQ(code->size, 29);
  ASSERT_EQ(code->dark.size(), 29u * 29u);
  // The finder patterns: a dark ring of 7, a light ring, a dark core of 3.
  for (const auto& [row, column] : {std::pair{0, 0}, std::pair{0, 22}, std::pair{22, 0}}) {
    EXPECT_TRUE(code->is_dark(row, column));
    EXPECT_TRUE(code->is_dark(row + 6, column + 6));
    EXPECT_FALSE(code->is_dark(row + 1, column + 1));
    EXPECT_TRUE(code->is_dark(row + 3, column + 3));
  }
  EXPECT_FALSE(code->is_dark(28, 28 - 7));
}

// Version 25 at M holds 997 bytes; past that the link is offered alone,
// also where version 40 would still hold it.
TEST(QrSymbol, NoneForALinkPastTheLargestVersionOffered) {
  const std::string base = "https://school.example/#d=1.";
  EXPECT_EQ(share_qr_symbol(base + std::string(997 - base.size(), 'x'))->version, 25);
  EXPECT_EQ(share_qr_symbol(base + std::string(998 - base.size(), 'x')), std::nullopt);
  EXPECT_EQ(share_qr_symbol(std::string(5000, 'x')), std::nullopt);
}

}  // namespace
}  // namespace hakohige

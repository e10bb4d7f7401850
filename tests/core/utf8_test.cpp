#include "core/utf8.h"

#include <gtest/gtest.h>

namespace hakohige {
namespace {

// One U+FFFD for each maximal bad subpart, as Python's "replace" and the
// browsers' decoders give.
TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters) {
  const std::string r = "\uFFFD";
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // a well-formed four-byte character stays
      {"\xFF", r},
      {"\xC3", r},                       // cut off at the end
      {"\xC3(", r + "("},                // cut off before an ASCII character
      {"\xE3\x81", r},                   // two bytes of three: one subpart
      {"\xF0\x9F\x98", r},
      {"\xC0\xAF", r + r},               // overlong two-byte form
      {"\xE0\x80\x80", r + r + r},       // overlong three-byte form
      {"\xED\xA0\x80", r + r + r},       // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
      {"\xE3\x81\x82\x80\xE3\x81\x84", "あ" + r + "い"},  // a stray continuation byte
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(well_formed_utf8(text), expected);
    EXPECT_EQ(is_well_formed_utf8(text), text == expected);
  }
}

// Decoding and encoding agree on every well-formed sequence; a byte that
// starts none stands for itself past the Unicode range.
TEST(Utf8, CodePointsRoundTrip) {
  const std::string text = "a\u00E9\u3042\U0001F600\xFF\xC3(";
  const std::u32string expected = {U'a', 0xE9, 0x3042, 0x1F600, 0x110000 + 0xFF, 0x110000 + 0xC3, U'('};
  std::u32string decoded;
  std::string encoded;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_code_point(text, i);
    decoded.push_back(c);
    if (c < 0x110000) append_utf8(encoded, c);
  }
  EXPECT_EQ(decoded, expected);
  EXPECT_EQ(encoded, "a\u00E9\u3042\U0001F600(");
}

TEST(Utf8, Utf16UnitsJoinPairsAndReplaceLoneSurrogates) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"\u3042", "\u3042"},
      {{0xD83D, 0xDE00}, "\U0001F600"},
      {{0xD83D, u'a'}, "\uFFFDa"},
      {{0xDE00, u'a'}, "\uFFFDa"},
      {{u'a', 0xD83D}, "a\uFFFD"},  // open at the end
  };
  for (const auto& [units, expected] : cases) {
    std::string out;
    {
      Utf16ToUtf8 to_utf8(out);
      for (const char16_t unit : units) to_utf8.push(unit);
    }
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
}  // namespace hakohige

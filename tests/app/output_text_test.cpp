#include "app/output_text.h"

#include <gtest/gtest.h>

namespace hakohige {
namespace {

// One U+FFFD for each maximal bad subpart, as Python's "replace" and the
// browsers' decoders give.
TEST(OutputText, IllFormedUtf8BecomesReplacementCharacters) {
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

}  // namespace
}  // namespace hakohige

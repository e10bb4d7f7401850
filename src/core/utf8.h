#pragma once

#include <string>
#include <string_view>

namespace hakohige {

// UTF-8 as RFC 3629 and the Unicode table of well-formed sequences define
// it: no overlong forms, no surrogates, nothing past U+10FFFF.

bool is_well_formed_utf8(std::string_view text);

// The text as well-formed UTF-8: every ill-formed sequence (a stray or
// missing continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF) becomes one U+FFFD per maximal bad subpart, as Unicode
// recommends.
std::string well_formed_utf8(std::string_view text);

// The code point at `i`, advancing `i` past it. A byte that starts no
// well-formed sequence stands for itself, offset past the Unicode range
// (0x110000 + byte), so that it never equals a character.
char32_t next_code_point(std::string_view text, std::size_t& i);

void append_utf8(std::string& out, char32_t c);

// UTF-16 code units to UTF-8, one at a time: pairs are joined, a lone
// surrogate becomes U+FFFD.
class Utf16ToUtf8 {
 public:
  explicit Utf16ToUtf8(std::string& out) : out_(out) {}
  ~Utf16ToUtf8() { flush(); }
  Utf16ToUtf8(const Utf16ToUtf8&) = delete;
  Utf16ToUtf8& operator=(const Utf16ToUtf8&) = delete;

  void push(char16_t unit);
  // Ends a pair left open.
  void flush();

 private:
  std::string& out_;
  char16_t high_ = 0;
};

}  // namespace hakohige

#pragma once

#include <cstdint>
#include <string_view>

namespace hakohige {

// Checks UTF-8 a byte at a time, so that a text read in chunks is checked
// as it streams by: no overlong forms, no surrogates, nothing above
// U+10FFFF (RFC 3629).
class Utf8Check {
 public:
  void feed(unsigned char byte) {
    if (!valid_) return;
    if (pending_ == 0) {
      if (byte < 0x80) return;
      if (byte >= 0xC2 && byte <= 0xDF) start(1, 0x80, 0xBF);
      else if (byte == 0xE0) start(2, 0xA0, 0xBF);
      else if (byte == 0xED) start(2, 0x80, 0x9F);  // no surrogates
      else if (byte >= 0xE1 && byte <= 0xEF) start(2, 0x80, 0xBF);
      else if (byte == 0xF0) start(3, 0x90, 0xBF);
      else if (byte >= 0xF1 && byte <= 0xF3) start(3, 0x80, 0xBF);
      else if (byte == 0xF4) start(3, 0x80, 0x8F);
      else valid_ = false;
      return;
    }
    if (byte < low_ || byte > high_) {
      valid_ = false;
      return;
    }
    --pending_;
    low_ = 0x80;
    high_ = 0xBF;
  }
  // Whether everything fed so far is UTF-8, ending on a whole character.
  bool valid() const { return valid_ && pending_ == 0; }

 private:
  void start(int pending, unsigned char low, unsigned char high) {
    pending_ = pending;
    low_ = low;
    high_ = high;
  }
  bool valid_ = true;
  int pending_ = 0;  // continuation bytes still to come
  unsigned char low_ = 0x80, high_ = 0xBF;  // range of the next one
};

inline bool is_valid_utf8(std::string_view text) {
  Utf8Check check;
  for (const char c : text) check.feed(static_cast<unsigned char>(c));
  return check.valid();
}

}  // namespace hakohige

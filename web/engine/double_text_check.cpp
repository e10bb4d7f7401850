// Test-only module: core/double_text as the engine compiles it, for
// tests/web/double_text.test.mjs to hold against the desktop's C++ library
// and JavaScript's own conversions. Not part of the site.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/double_text.h"

namespace {

const char* kept(std::string text) {
  static std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {

// read_decimal on text: "ok BITS" with the double's bits in hex, "range" or
// "invalid".
EMSCRIPTEN_KEEPALIVE const char* check_read(const char* text) {
  const hakohige::DoubleReading read = hakohige::read_decimal(text);
  if (read.out_of_range) return "range";
  if (!read.value) return "invalid";
  std::uint64_t bits = 0;
  std::memcpy(&bits, &*read.value, sizeof bits);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "ok %016llx", static_cast<unsigned long long>(bits));
  return kept(buffer);
}

// value written by shortest (precision -1), shortest_scientific (-2) or
// scientific with that precision.
EMSCRIPTEN_KEEPALIVE const char* check_write(double value, int precision) {
  if (precision == -1) return kept(hakohige::shortest(value));
  if (precision == -2) return kept(hakohige::shortest_scientific(value));
  return kept(hakohige::scientific(value, precision));
}

}  // extern "C"

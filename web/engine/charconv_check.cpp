// Test-only module: the double conversions the engine's sources use, for
// tests/web/charconv.test.mjs to check against JavaScript's own, which are
// correctly rounded and shortest. Not part of the site.
#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* kept(std::string text) {
  static std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {

// from_chars on text: "ok BITS" with the double's bits in hex, "range" or
// "invalid"; then how many characters it read.
EMSCRIPTEN_KEEPALIVE const char* check_read(const char* text) {
  const std::string s(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(bits));
  const std::string read = std::to_string(end - s.data());
  if (ec == std::errc::result_out_of_range) return kept("range " + read);
  if (ec != std::errc()) return kept("invalid " + read);
  return kept(std::string("ok ") + buffer + " " + read);
}

// The shortest writing of value, scientific (scientific != 0) or the plain
// one, fixed or scientific, whichever is shorter.
EMSCRIPTEN_KEEPALIVE const char* check_shortest(double value, int scientific) {
  char buffer[64];
  const auto [end, ec] = scientific != 0
                             ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                             : std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return kept("error");
  return kept(std::string(buffer, end));
}

}  // extern "C"

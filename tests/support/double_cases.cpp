#include "double_cases.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace hakohige::test_support {

namespace {

double of_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Scientific, the shortest (precision < 0) or with a precision.
std::string scientific_text(double value, int precision) {
  char text[400];
  constexpr std::chars_format kScientific = std::chars_format::scientific;
  const std::to_chars_result end = precision < 0 ? std::to_chars(text, text + sizeof text, value, kScientific)
                                                 : std::to_chars(text, text + sizeof text, value, kScientific, precision);
  return std::string(text, end.ptr);
}

}  // namespace

std::vector<double> double_cases() {
  std::vector<double> values = {0.0, -0.0, 5e-324, -5e-324, 1e-323, 2.225073858507201e-308, 2.2250738585072014e-308,
                                1.7976931348623157e308, -1.7976931348623157e308, 0.1, 0.2, 0.1 + 0.2, 1.0 / 3, 2.0 / 3,
                                63.5, -2.5, 100, 1e6, 1234567, 1e15, 1e16, 1e21, 1e22, 1e23, 9007199254740992.0,
                                9007199254740994.0, 123456789012345680000.0, 1e-4, 1e-5, 1.5e-7, 59.77142857142857,
                                123456789012345.0, 0.123456789012345, 1234567890123456.0, 12345678901234567.0,
                                std::numeric_limits<double>::epsilon()};
  std::mt19937_64 random(23);
  for (int i = 0; i < 3000; ++i) {
    const double any = of_bits(random());
    if (std::isfinite(any)) values.push_back(any);
    // A decimal of up to 7 digits with up to 6 of them after the point.
    const double sheet = static_cast<double>(random() % 10000000) / std::pow(10.0, static_cast<double>(random() % 7));
    values.push_back(random() % 5 == 0 ? -sheet : sheet);
    const double digits = static_cast<double>(random() % 2 == 0 ? random() % 1000000000000000 : random() % 100000000000000000);
    const double scaled = digits * std::pow(10.0, static_cast<double>(static_cast<int>(random() % 600) - 300));
    if (std::isfinite(scaled)) values.push_back(scaled);
  }
  return values;
}

std::vector<std::string> decimal_cases() {
  std::vector<std::string> texts = {
      "0", "-0", "0.0", "00012.50", ".5", "5.", "-.5", "1E5", "1e+5", "1e-5", "1e-0", "0.1e1", "123.456e-2",
      "1e22", "1e23", "9e22", "1e-22", "1e-23",
      "9007199254740992", "9007199254740993", "9007199254740995", "18014398509481985",
      "123456789012345678901", "99999999999999999999e-10", "0.000000000000000000000000001",
      "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e400", "-1e400",
      "2.2250738585072011e-308", "2.2250738585072012e-308", "4.9e-324", "3e-324",
      "2.4703282292062328e-324", "2.4703282292062327e-324", "2e-324", "1e-400", "-1e-400", "0e999999",
      "", "-", ".", "+1", " 1", "1 ", "1e", "1e+", ".e1", "--1", "1.5.3", "1,5", "0x10", "inf", "-inf",
      "infinity", "nan", "NaN"};
  // Long digit strings: past any fast path, exactly halfway between two
  // doubles and just off it.
  texts.push_back("0." + std::string(800, '3'));
  texts.push_back(std::string(400, '9'));
  texts.push_back("9007199254740993" + std::string(30, '0') + "e-30");
  texts.push_back("9007199254740993" + std::string(300, '0') + "1e-300");
  std::mt19937_64 random(1018);
  for (int i = 0; i < 4000; ++i) {
    const int length = 1 + static_cast<int>(random() % 20);
    const int point = static_cast<int>(random() % static_cast<std::uint64_t>(length + 1));  // length: none
    std::string text = random() % 5 == 0 ? "-" : "";
    for (int d = 0; d < length; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 10 < 3) text.append("e").append(std::to_string(static_cast<int>(random() % 700) - 350));
    texts.push_back(text);
  }
  for (const double value : double_cases()) texts.push_back(desktop_shortest_scientific(value));
  return texts;
}

std::string desktop_shortest(double value) {
  char text[400];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string desktop_shortest_scientific(double value) { return scientific_text(value, -1); }

std::string desktop_scientific(double value, int precision) { return scientific_text(value, precision); }

std::string desktop_reading(std::string_view text) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  const char* p = first + (!text.empty() && text.front() == '-');
  if (p == last || !((*p >= '0' && *p <= '9') || *p == '.')) return "invalid";
  double value = 0;
  const std::from_chars_result read = std::from_chars(first, last, value);
  if (read.ptr != last) return "invalid";
  if (read.ec == std::errc::result_out_of_range) return "range";
  if (read.ec != std::errc()) return "invalid";
  return "ok " + bits_text(value);
}

std::string bits_text(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[17];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, bits, 16);
  return std::string(16 - static_cast<std::size_t>(end.ptr - text), '0') + std::string(text, end.ptr);
}

double from_bits_text(std::string_view text) {
  std::uint64_t bits = 0;
  std::from_chars(text.data(), text.data() + text.size(), bits, 16);
  return of_bits(bits);
}

}  // namespace hakohige::test_support

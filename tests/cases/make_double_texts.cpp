// Writes the desktop C++ library's writing and reading of doubles into a
// case table, which the browser engine's test holds core/double_text to:
//
//   hakohige_make_double_texts FILE
//
// Lines of tab-separated fields:
//   write  BITS  shortest  shortest-scientific  scientific-14  scientific-16
//   read   TEXT  ok BITS | range | invalid
// BITS are a double's 16 hex digits.
#include <fstream>
#include <iostream>

#include "double_cases.h"

int main(int argc, char** argv) {
  namespace ts = hakohige::test_support;
  if (argc != 2) {
    std::cerr << "usage: hakohige_make_double_texts FILE\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  for (const double value : ts::double_cases()) {
    out << "write\t" << ts::bits_text(value) << '\t' << ts::desktop_shortest(value) << '\t'
        << ts::desktop_shortest_scientific(value) << '\t' << ts::desktop_scientific(value, 14) << '\t'
        << ts::desktop_scientific(value, 16) << '\n';
  }
  for (const std::string& text : ts::decimal_cases()) out << "read\t" << text << '\t' << ts::desktop_reading(text) << '\n';
  if (!out) {
    std::cerr << "cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}

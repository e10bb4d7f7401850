#pragma once

// Hand-made zips and workbooks, for what a real writer never produces: the
// traps of odd writers and hostile files.

#include <string>
#include <utility>
#include <vector>

namespace hakohige::test_support {

// One entry of a zip; `stored` keeps it uncompressed.
struct ZipEntry {
  std::string name;
  std::string data;
  bool stored = false;
};
std::string zip_bytes(const std::vector<ZipEntry>& entries);

// The parts of a minimal workbook around hand-written sheet XML: one sheet
// "Data" (or more), optional shared strings. Options cover the traps that
// real writers set.
struct HandMade {
  std::vector<std::pair<std::string, std::string>> sheets = {{"Data", ""}};  // name, <sheetData> content
  std::string shared_strings;           // <si> items; no part when empty
  std::string shared_strings_document;  // the whole part instead, as it is
  bool strict = false;                  // Strict namespaces instead of Transitional
  std::string prefix;                   // "x" writes <x:worksheet xmlns:x=...>
  bool absolute_targets = false;
  std::string workbook_part = "xl/workbook.xml";
  std::vector<ZipEntry> extra;  // added as they are
};
std::vector<ZipEntry> hand_made_parts(const HandMade& book);
std::string hand_made(const HandMade& book);

}  // namespace hakohige::test_support

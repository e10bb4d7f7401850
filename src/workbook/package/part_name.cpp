/*
 * Turns names and targets found in a package into plain part names by string work alone, without
 * checking that such a part exists.
 */
#include "workbook/package/part_name.h"

#include <vector>

namespace hakohige {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' not followed by two hex digits is kept as it is: "a%20b" becomes "a b", while "50%" stays
// "50%". The result is not decoded again.
std::string percent_decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string part_key(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/' && key.empty()) continue;
    key += c;
  }
  return key;
}

std::string resolve_target(std::string_view source_part, std::string_view target) {
  // The fragment is cut before decoding, so that an escaped "%23" stays part of the name.
  target = target.substr(0, target.find('#'));
  const std::string decoded = percent_decoded(target);
  std::string path;
  // From "xl/worksheets/sheet1.xml", the target "../media/a.png" gives
  // "xl/worksheets/../media/a.png", which the loop below reduces to "xl/media/a.png".
  if (decoded.empty() || (decoded[0] != '/' && decoded[0] != '\\')) {
    const std::size_t slash = source_part.find_last_of("/\\");
    if (slash != std::string_view::npos) path.assign(source_part.substr(0, slash + 1));
  }
  path += decoded;

  // The segments are views into `path`, which must not change until they are joined.
  std::vector<std::string_view> segments;
  const std::string_view whole(path);
  std::size_t start = 0;
  while (start <= whole.size()) {
    std::size_t end = whole.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = whole.size();
    const std::string_view segment = whole.substr(start, end - start);
    if (segment == "..") {
      // A ".." with nothing left to remove is ignored, so the result cannot climb above the
      // package root.
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string_view segment : segments) {
    if (!out.empty()) out += '/';
    out += segment;
  }
  return out;
}

std::string relationships_part(std::string_view part) {
  const std::size_t slash = part.find_last_of('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(part) + ".rels";
  return std::string(part.substr(0, slash + 1)) + "_rels/" + std::string(part.substr(slash + 1)) + ".rels";
}

}  // namespace hakohige

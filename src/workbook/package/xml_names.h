#pragma once

#include <string_view>

namespace hakohige {

// Namespaces of the vocabularies the reader understands. Workbooks come in
// two conformance classes (ECMA-376 Part 1, 2.1): Transitional, which every
// spreadsheet program writes, and Strict, with other namespace names for
// the same elements. Prefixes are free ("x:c"), so only the URIs count.
namespace xmlns {

inline constexpr std::string_view kMainTransitional = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kMainStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
inline constexpr std::string_view kRelTransitional = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kRelStrict = "http://purl.oclc.org/ooxml/officeDocument/relationships";
inline constexpr std::string_view kPackageRels = "http://schemas.openxmlformats.org/package/2006/relationships";

// SpreadsheetML elements; no namespace at all is taken as well, since some
// generators leave it out.
inline bool is_main(std::string_view uri) {
  return uri == kMainTransitional || uri == kMainStrict || uri.empty();
}

inline bool is_office_relationships(std::string_view uri) {
  return uri == kRelTransitional || uri == kRelStrict;
}

inline bool is_package_relationships(std::string_view uri) { return uri == kPackageRels || uri.empty(); }

// The last segment of a relationship type ("worksheet", "sharedStrings",
// "officeDocument") when it belongs to either class, else empty.
inline std::string_view relationship_kind(std::string_view type) {
  for (const std::string_view base : {kRelTransitional, kRelStrict}) {
    if (type.size() > base.size() && type.substr(0, base.size()) == base && type[base.size()] == '/') {
      return type.substr(base.size() + 1);
    }
  }
  return {};
}

}  // namespace xmlns

}  // namespace hakohige

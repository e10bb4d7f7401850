/*
 * Builds the SheetMap of an open archive: the package relationships lead to the workbook part,
 * WorkbookHandler collects its sheet listings and date flag during the parse, and the part's own
 * relationships then turn each listing's id into a part name. The root is checked after the parse
 * and before those relationships are read, so a part with another root ends in NotWorkbook.
 */
#include "workbook/xlsx/sheet_map.h"

#include <optional>
#include <unordered_map>

#include "workbook/xlsx/escaped_text.h"
#include "workbook/name_match.h"
#include "workbook/package/part_name.h"
#include "workbook/package/relationships.h"
#include "workbook/workbook_error.h"
#include "workbook/package/xml_names.h"
#include "workbook/package/xml_parser.h"

namespace hakohige {

namespace {

struct SheetListing {
  std::string name;
  std::string relationship_id;
};

class WorkbookHandler final : public XmlHandler {
 public:
  explicit WorkbookHandler(std::size_t max_sheets) : max_sheets_(max_sheets) {}

  void start(XmlName name, const XmlAttributes& attributes) override {
    if (!xmlns::is_main(name.uri)) return;
    if (!seen_root) {
      seen_root = true;
      is_workbook = name.local == "workbook";
      return;
    }
    if (name.local == "sheet") {
      // Tested before the push: exactly max_sheets listings pass, and the next one throws.
      if (sheets.size() == max_sheets_) {
        throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("シートの数が多すぎます");
      }
      sheets.push_back({decode_escapes(attributes.get("name").value_or("")),
                        std::string(attributes.get(&xmlns::is_office_relationships, "id").value_or(""))});
    } else if (name.local == "workbookPr") {
      const std::string_view value = attributes.get("date1904").value_or("");
      date1904 = value == "1" || value == "true";
    }
  }
  void end(XmlName) override {}

  bool seen_root = false;
  bool is_workbook = false;
  bool date1904 = false;
  std::vector<SheetListing> sheets;

 private:
  std::size_t max_sheets_;
};

// The package relationships name the main part. A package without them
// still opens when its workbook lies where nearly every program puts it.
std::string find_workbook_part(Archive& archive, const ReadLimits& limits) {
  // The first officeDocument relationship whose part is in the archive wins; one that points at an
  // absent part is passed over.
  for (const Relationship& r : read_relationships(archive, "", limits)) {
    if (xmlns::relationship_kind(r.type) == "officeDocument" && archive.contains(r.part)) return r.part;
  }
  if (archive.contains("xl/workbook.xml")) return "xl/workbook.xml";
  throw WorkbookError(WorkbookError::Kind::NotWorkbook).detail("ワークブックの部品がありません");
}

}  // namespace

const SheetEntry* SheetMap::find(std::string_view name) const {
  // The result points into sheets, so it holds only until that vector changes.
  const auto at = find_name(sheets.size(), [&](std::size_t i) -> std::string_view { return sheets[i].name; }, name);
  return at ? &sheets[*at] : nullptr;
}

std::vector<std::string> SheetMap::names() const {
  std::vector<std::string> out;
  out.reserve(sheets.size());
  for (const SheetEntry& s : sheets) out.push_back(s.name);
  return out;
}

SheetMap read_sheet_map(Archive& archive, const ReadLimits& limits) {
  SheetMap map;
  map.workbook_part = find_workbook_part(archive, limits);

  WorkbookHandler handler(limits.max_sheets);
  {
    // The block ends the parser and stream before the archive is read again; the handler outlives
    // it because its listings are used below.
    std::optional<PartStream> stream = archive.open(map.workbook_part);
    if (!stream) throw WorkbookError(WorkbookError::Kind::MissingPart).part(map.workbook_part);
    XmlParser parser(handler, *stream, limits);
    parser.parse_all();
  }
  if (!handler.is_workbook) {
    throw WorkbookError(WorkbookError::Kind::NotWorkbook).detail("「" + map.workbook_part + "」はワークブックではありません");
  }
  map.date1904 = handler.date1904;

  // Its pointers lead into relationships, so that vector must stay unchanged until the last
  // lookup.
  std::unordered_map<std::string_view, const Relationship*> by_id;
  const std::vector<Relationship> relationships = read_relationships(archive, map.workbook_part, limits);
  for (const Relationship& r : relationships) {
    // With a repeated id, the first relationship is kept.
    by_id.try_emplace(r.id, &r);
    if (xmlns::relationship_kind(r.type) == "sharedStrings" && map.shared_strings_part.empty()) {
      map.shared_strings_part = r.part;
    }
  }
  // Some writers leave out the relationship; the part lies beside the workbook.
  if (map.shared_strings_part.empty()) {
    const std::string beside = resolve_target(map.workbook_part, "sharedStrings.xml");
    // Without this test an absent part would be named, and SharedStrings::at would throw
    // MissingPart instead of returning nullptr.
    if (archive.contains(beside)) map.shared_strings_part = beside;
  }
  for (SheetListing& listing : handler.sheets) {
    SheetEntry entry{std::move(listing.name), {}, false};
    // A listing whose id matches nothing still gets its entry, with an empty part and is_worksheet
    // false, so the sheets keep their workbook order.
    if (const auto found = by_id.find(listing.relationship_id); found != by_id.end()) {
      entry.part = found->second->part;
      entry.is_worksheet = xmlns::relationship_kind(found->second->type) == "worksheet";
    }
    map.sheets.push_back(std::move(entry));
  }
  return map;
}

}  // namespace hakohige

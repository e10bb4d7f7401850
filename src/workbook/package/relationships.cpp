/*
 * Reads the relationships part that belongs to a source part: the parser feeds the archive stream
 * to a handler, which collects the entries with their targets already resolved.
 */
#include "workbook/package/relationships.h"

#include "workbook/package/part_name.h"
#include "workbook/workbook_error.h"
#include "workbook/package/xml_names.h"
#include "workbook/package/xml_parser.h"

namespace hakohige {

namespace {

class RelationshipsHandler final : public XmlHandler {
 public:
  RelationshipsHandler(std::string_view source_part, std::size_t max_count)
      : source_part_(source_part), max_count_(max_count) {}

  void start(XmlName name, const XmlAttributes& attributes) override {
    if (name.local != "Relationship" || !xmlns::is_package_relationships(name.uri)) return;
    // Checked before adding, so exactly max_count_ entries are accepted and the next one throws.
    if (found.size() == max_count_) {
      throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("関係の数が多すぎます");
    }
    Relationship r;
    // Missing attributes become empty strings instead of errors.
    r.id = attributes.get("Id").value_or("");
    r.type = attributes.get("Type").value_or("");
    const bool external = attributes.get("TargetMode").value_or("") == "External";
    if (!external) r.part = resolve_target(source_part_, attributes.get("Target").value_or(""));
    found.push_back(std::move(r));
  }
  void end(XmlName) override {}

  std::vector<Relationship> found;

 private:
  // A view of the caller's text, which holds because the handler lives only within
  // read_relationships.
  std::string_view source_part_;
  std::size_t max_count_;
};

}  // namespace

std::vector<Relationship> read_relationships(Archive& archive, std::string_view source_part, const ReadLimits& limits) {
  std::optional<PartStream> stream = archive.open(relationships_part(source_part));
  if (!stream) return {};
  RelationshipsHandler handler(source_part, limits.max_entries);
  XmlParser parser(handler, *stream, limits);
  parser.parse_all();
  // `found` is a member, so without the move it would be copied.
  return std::move(handler.found);
}

}  // namespace hakohige

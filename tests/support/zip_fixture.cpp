#include "zip_fixture.h"

#include <zip.h>

#include <stdexcept>

namespace hakohige::test_support {

std::string zip_bytes(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip_open_from_source failed");
  zip_source_keep(buffer);
  for (const ZipEntry& entry : entries) {
    zip_source_t* data = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("zip_file_add failed: " + entry.name);
    if (entry.stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");

  zip_stat_t st;
  zip_source_stat(buffer, &st);
  std::string bytes(st.size, '\0');
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

std::vector<ZipEntry> hand_made_parts(const HandMade& book) {
  const std::string main_ns = book.strict ? "http://purl.oclc.org/ooxml/spreadsheetml/main"
                                          : "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel_ns = book.strict ? "http://purl.oclc.org/ooxml/officeDocument/relationships"
                                         : "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string p = book.prefix.empty() ? "" : book.prefix + ":";
  const std::string xmlns = book.prefix.empty() ? "xmlns" : "xmlns:" + book.prefix;
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  const std::string package_rels = "http://schemas.openxmlformats.org/package/2006/relationships";

  const std::string folder = book.workbook_part.substr(0, book.workbook_part.rfind('/') + 1);
  const auto target = [&](const std::string& name) {
    return book.absolute_targets ? "/" + folder + name : name;
  };

  std::vector<ZipEntry> parts;
  parts.push_back({"[Content_Types].xml",
                   decl + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
  parts.push_back({"_rels/.rels", decl + "<Relationships xmlns=\"" + package_rels + "\"><Relationship Id=\"rId1\" Type=\"" +
                                      rel_ns + "/officeDocument\" Target=\"/" + book.workbook_part + "\"/></Relationships>"});

  std::string sheets, rels;
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    sheets += "<" + p + "sheet name=\"" + book.sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel_ns + "/worksheet\" Target=\"" +
            target("worksheets/sheet" + n + ".xml") + "\"/>";
    parts.push_back({folder + "worksheets/sheet" + n + ".xml",
                     decl + "<" + p + "worksheet " + xmlns + "=\"" + main_ns + "\"><" + p + "sheetData>" +
                         book.sheets[i].second + "</" + p + "sheetData></" + p + "worksheet>"});
  }
  if (!book.shared_strings.empty() || !book.shared_strings_document.empty()) {
    rels += "<Relationship Id=\"rIdS\" Type=\"" + rel_ns + "/sharedStrings\" Target=\"" + target("sharedStrings.xml") + "\"/>";
    parts.push_back({folder + "sharedStrings.xml",
                     !book.shared_strings_document.empty()
                         ? book.shared_strings_document
                         : decl + "<" + p + "sst " + xmlns + "=\"" + main_ns + "\">" + book.shared_strings + "</" + p + "sst>"});
  }
  parts.push_back({book.workbook_part, decl + "<" + p + "workbook " + xmlns + "=\"" + main_ns + "\" xmlns:r=\"" + rel_ns +
                                           "\"><" + p + "sheets>" + sheets + "</" + p + "sheets></" + p + "workbook>"});
  parts.push_back({folder + "_rels/" + book.workbook_part.substr(folder.size()) + ".rels",
                   decl + "<Relationships xmlns=\"" + package_rels + "\">" + rels + "</Relationships>"});
  for (const ZipEntry& e : book.extra) parts.push_back(e);
  return parts;
}

std::string hand_made(const HandMade& book) { return zip_bytes(hand_made_parts(book)); }

}  // namespace hakohige::test_support

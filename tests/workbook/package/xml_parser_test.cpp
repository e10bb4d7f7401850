// The XML layer: namespaces by URI, no document type declarations, and
// bounds on what one document may make the parser hold.
#include "workbook/package/xml_parser.h"

#include <gtest/gtest.h>

#include "workbook/workbook_error.h"
#include "workbook/package/xml_names.h"
#include "zip_fixture.h"

namespace hakohige {
namespace {

using Kind = WorkbookError::Kind;

class Recorder final : public XmlHandler {
 public:
  void start(XmlName name, const XmlAttributes& attributes) override {
    events += xmlns::is_main(name.uri) ? "<main:" : "<other:";
    events += name.local;
    if (const auto id = attributes.get(&xmlns::is_office_relationships, "id")) (events += " id=") += *id;
    if (const auto plain = attributes.get("name")) (events += " name=") += *plain;
    events += ">";
  }
  void end(XmlName name) override { ((events += "</") += name.local) += ">"; }
  void text(std::string_view chars) override { events += chars; }
  std::string events;
};

struct Parsed {
  std::string events;
  std::optional<WorkbookError> error;
};

Parsed parse(const std::string& xml, const ReadLimits& limits = {}) {
  const std::string bytes = test_support::zip_bytes({{"part.xml", xml}});
  MemorySource source(bytes);
  Archive archive(source, limits);
  std::optional<PartStream> stream = archive.open("part.xml");
  Recorder recorder;
  Parsed result;
  try {
    XmlParser parser(recorder, *stream, limits);
    parser.parse_all();
  } catch (const WorkbookError& e) {
    result.error = e;
  }
  result.events = recorder.events;
  return result;
}

TEST(XmlParser, KnowsElementsByNamespaceNotPrefix) {
  const Parsed p = parse(
      "<x:a xmlns:x='http://purl.oclc.org/ooxml/spreadsheetml/main' xmlns:rel='http://schemas.openxmlformats.org/"
      "officeDocument/2006/relationships'><x:b rel:id='rId1' name='n'>t</x:b><c xmlns='urn:other'/></x:a>");
  ASSERT_FALSE(p.error);
  EXPECT_EQ(p.events, "<main:a><main:b id=rId1 name=n>t</b><other:c></c></a>");
}

TEST(XmlParser, RefusesDocumentTypeDeclarations) {
  const std::string bomb =
      "<?xml version='1.0'?><!DOCTYPE lolz [<!ENTITY lol 'lol'><!ENTITY lol2 '&lol;&lol;&lol;&lol;&lol;'>"
      "<!ENTITY lol3 '&lol2;&lol2;&lol2;&lol2;&lol2;'>]><sst><si><t>&lol3;</t></si></sst>";
  const std::string external = "<!DOCTYPE r [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><r>&x;</r>";
  for (const std::string& xml : {bomb, external, std::string("<!DOCTYPE r><r/>")}) {
    const Parsed p = parse(xml);
    ASSERT_TRUE(p.error) << xml;
    EXPECT_EQ(p.error->kind(), Kind::ForbiddenMarkup);
    EXPECT_EQ(p.error->part(), "part.xml");
    EXPECT_EQ(p.events.find("lol"), std::string::npos);
  }
}

TEST(XmlParser, NamesTheLineOfASyntaxError) {
  const Parsed p = parse("<a>\n<b>\n</a>");
  ASSERT_TRUE(p.error);
  EXPECT_EQ(p.error->kind(), Kind::DamagedPart);
  EXPECT_EQ(p.error->detail(), "XML の開始タグと終了タグが対応していません、3 行目");
  const Parsed cut = parse("<a><b>text");
  ASSERT_TRUE(cut.error);
  EXPECT_EQ(cut.error->detail(), "XML が途中で終わっています、1 行目");
  const Parsed undefined = parse("<a>&nbsp;</a>");
  ASSERT_TRUE(undefined.error);
  EXPECT_EQ(undefined.error->detail(), "XML に定義されていない実体参照があります、1 行目");
}

TEST(XmlParser, BoundsDepthAttributesAndTags) {
  ReadLimits limits;
  limits.max_xml_depth = 8;
  limits.max_attribute_bytes = 100;
  limits.max_markup_bytes = 256u << 10;
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "<a>";
  const struct {
    std::string xml;
    const char* detail;
  } cases[] = {
      {deep, "XML の入れ子が深すぎます"},
      {"<a name='" + std::string(101, 'x') + "'/>", "XML の属性が長すぎます"},
      {"<a" + std::string(1u << 20, ' ') + "/>", "XML の 1 つのタグが長すぎます"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.xml, limits);
    ASSERT_TRUE(p.error) << c.detail;
    EXPECT_EQ(p.error->kind(), Kind::LimitExceeded);
    EXPECT_EQ(p.error->detail(), c.detail);
  }
  // An attribute not read is not measured; long text is delivered in
  // pieces, so it is no tag too long.
  EXPECT_FALSE(parse("<a b='" + std::string(101, 'x') + "'/>", limits).error);
  EXPECT_FALSE(parse("<a>" + std::string(1u << 20, 'x') + "</a>", limits).error);
}

// The parser reads plain elements that a handler wants without expat: the
// events, the namespaces (the innermost binding of a prefix), the faults
// and the lines they name must be a full parse's, also when the handler
// pauses at every event.
class InPlaceRecorder final : public XmlHandler {
 public:
  InPlaceRecorder(bool in_place, bool pausing) : in_place_(in_place), pausing_(pausing) {}
  void start(XmlName name, const XmlAttributes& attributes) override {
    (((events += "<{") += name.uri) += '}') += name.local;
    if (const auto a = attributes.get("a")) (events += " a=") += *a;
    seen_uri.clear();
    if (const auto a = attributes.get(&any_uri, "a")) (((events += " {") += seen_uri) += "}a=") += *a;
    if (const auto b = attributes.get("b")) (events += " b=") += *b;
    events += '>';
    if (in_place_ && name.local == "e") parser->pass_over_like("x");
    event();
  }
  void end(XmlName name) override {
    (((events += "</{") += name.uri) += '}') += name.local;
    event();
  }
  void text(std::string_view chars) override {
    events += chars;
    event();
  }
  bool pass_over(std::optional<std::string_view>) override {
    ++asked;
    return false;
  }

  XmlParser* parser = nullptr;
  std::string events;
  int asked = 0;

 private:
  static bool any_uri(std::string_view uri) {
    seen_uri.assign(uri);
    return true;
  }
  void event() {
    if (pausing_) parser->pause();
  }
  static inline std::string seen_uri;
  bool in_place_;
  bool pausing_;
};

TEST(XmlParser, ReadsPlainElementsInPlaceAsAFullParse) {
  const struct {
    const char* body;
    bool plain;  // some element of it is read in place
  } cases[] = {
      {"<e a='1' p:a='2' b='3'><f>t\tu\nv</f> <p:g/></e><e/>", true},
      {"<e xml:space='preserve'> x </e>", true},
      {"<s xmlns:p='urn:q'><e p:a='3'><p:f/></e></s><e p:a='4'/>", true},
      {"<s xmlns='urn:other'><e><f/></e></s>", false},
      {"<e><f xmlns:p='urn:q' p:a='5'/></e>", false},
      {"<t xmlns:q='urn:p'><e p:a='1' q:a='2'/></t>", false},
      {"<e><xmlns:f/></e>", false},
      {"<e><z:f/></e>", false},
      {"<e>a\r\nb\rc</e>", false},
      {"<e>&amp;<![CDATA[<e/>]]></e>", false},
      {"<e>\n<f/>\n</e>\n<e a='1'\n/>\n<bad></r>", true},
      {"<e><f></e>", false},
  };
  const auto run = [](const std::string& xml, bool in_place, bool pausing, int* asked) {
    const std::string bytes = test_support::zip_bytes({{"part.xml", xml}});
    MemorySource source(bytes);
    ReadLimits limits;
    Archive archive(source, limits);
    std::optional<PartStream> stream = archive.open("part.xml");
    InPlaceRecorder recorder(in_place, pausing);
    std::string error;
    try {
      XmlParser parser(recorder, *stream, limits);
      recorder.parser = &parser;
      parser.parse_all();
    } catch (const WorkbookError& e) {
      error = " error: " + e.detail();
    }
    if (asked != nullptr) *asked = recorder.asked;
    return recorder.events + error;
  };
  for (const auto& c : cases) {
    // The chunk in which reading in place begins is expat's to the end.
    const std::string xml = std::string("<r xmlns='urn:d' xmlns:p='urn:p'><e/><!--") + std::string(70000, 'x') +
                            "-->" + c.body +
                            (std::string_view(c.body).ends_with("</r>") ? "" : "</r>");
    const std::string parsed = run(xml, false, false, nullptr);
    for (const bool pausing : {false, true}) {
      int asked = 0;
      EXPECT_EQ(run(xml, true, pausing, &asked), parsed) << c.body << (pausing ? ", pausing" : "");
      if (c.plain) {
        EXPECT_GT(asked, 0) << c.body;
      }
    }
  }
}

}  // namespace
}  // namespace hakohige

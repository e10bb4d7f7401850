// libFuzzer target: arbitrary bytes as the body of one XML part, parsed
// twice: all by expat, and with the elements of one name read in place
// wherever their markup is plain, the first byte choosing the name and
// whether the handler pauses at every event. The events handed over and the
// fault reported must be the same; any difference is a finding.
// With bit 3 of the first byte, the cells ("c") are read in place in both,
// and the handler takes no event inside a row after the start of its first
// child; the second parse then asks for the rest of each row to be passed
// over. What is passed over is not checked, so a fault there may go
// unreported: only where the first parse accepts the part must the two be
// the same.
// With bit 6, the cells are read in place in the second parse from their
// bytes as the sheet reader reads them (read_plain_cell) wherever they are
// plain enough, and only their r and t attributes are recorded in both.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_limits.h"
#include "workbook/package/archive.h"
#include "workbook/package/byte_source.h"
#include "workbook/package/xml_parser.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx/plain_cell.h"
#include "zip_fixture.h"

namespace {

using hakohige::XmlAttributes;
using hakohige::XmlName;

std::string seen_uri;
bool any_uri(std::string_view uri) {
  seen_uri.assign(uri);
  return true;
}

class Recorder final : public hakohige::XmlHandler {
 public:
  // in_place: the local name of the elements read in place, or empty.
  // rows: from the first child of a row to its end, nothing is recorded
  // (and with passing, the parser is asked to pass over it).
  enum class Rows { Read, Ignored, Passed };
  Recorder(std::string_view in_place, bool pausing, Rows rows = Rows::Read, bool cells = false)
      : in_place_(in_place), pausing_(pausing), rows_(rows), cells_(cells) {}
  void start(XmlName name, const XmlAttributes& attributes) override {
    ++depth_;
    if (ignoring_ || (row_ != 0 && depth_ == row_ + 1)) {
      if (!ignoring_ && rows_ == Rows::Passed) parser->pass_over_rest();
      ignoring_ = true;
      event();
      return;
    }
    (((events += "<{") += name.uri) += '}') += name.local;
    for (const char* local : {"a", "b", "r", "t", "space"}) {
      if (cells_ && (name.local != "c" || (local != std::string_view("r") && local != std::string_view("t")))) continue;
      if (const auto v = attributes.get(local)) (((events += ' ') += local) += '=') += *v;
      seen_uri.clear();
      if (const auto v = attributes.get(&any_uri, local)) (((((events += " {") += seen_uri) += '}') += local) += '=') += *v;
    }
    events += '>';
    if (!in_place_.empty() && name.local == in_place_) parser->pass_over_like("r");
    if (rows_ != Rows::Read && name.local == "row") {
      row_ = depth_;
      if (rows_ == Rows::Passed) parser->mark_element();
    }
    event();
  }
  void end(XmlName name) override {
    if (depth_-- == row_) {
      row_ = 0;
      ignoring_ = false;
    }
    if (!ignoring_) (((events += "</{") += name.uri) += '}') += name.local;
    event();
  }
  void text(std::string_view chars) override {
    if (!ignoring_) events += chars;
    event();
  }
  bool pass_over(std::optional<std::string_view>) override { return false; }
  std::size_t read_plain(std::string_view bytes, std::string_view uri, int max_depth) override {
    if (!cells_ || in_place_.empty()) return 0;
    const hakohige::PlainCell cell = hakohige::read_plain_cell(bytes, max_depth);
    if (cell.bytes == 0) return 0;
    const auto open = [&](std::string_view local) { (((events += "<{") += uri) += '}') += local; };
    const auto close = [&](std::string_view local) { (((events += "</{") += uri) += '}') += local; };
    open("c");
    if (cell.r) (events += " r=") += *cell.r;
    if (cell.t) (events += " t=") += *cell.t;
    events += '>';
    if (cell.has_formula) {
      open("f");
      (events += '>') += cell.formula;
      close("f");
    }
    if (cell.has_value) {
      open("v");
      (events += '>') += cell.value;
      close("v");
    }
    if (cell.has_inline) {
      open("is");
      events += '>';
      open("t");
      (events += '>') += cell.inline_text;
      close("t");
      close("is");
    }
    close("c");
    event();
    return cell.bytes;
  }

  hakohige::XmlParser* parser = nullptr;
  std::string events;

 private:
  void event() {
    if (pausing_) parser->pause();
  }
  std::string_view in_place_;
  bool pausing_;
  Rows rows_;
  bool cells_;
  int depth_ = 0;
  int row_ = 0;  // the depth of the row whose children are ignored, or 0
  bool ignoring_ = false;
};

std::string parse(const std::string& zip, std::string_view in_place, bool pausing,
                  Recorder::Rows rows = Recorder::Rows::Read, bool cells = false) {
  static const hakohige::ReadLimits limits = hakohige::fuzz::fuzz_limits();
  hakohige::MemorySource source(zip);
  Recorder recorder(in_place, pausing, rows, cells);
  try {
    hakohige::Archive archive(source, limits);
    std::optional<hakohige::PartStream> stream = archive.open("part.xml");
    hakohige::XmlParser parser(recorder, *stream, limits);
    recorder.parser = &parser;
    parser.parse_all();
  } catch (const hakohige::WorkbookError& e) {
    return recorder.events + " error: " + hakohige::japanese_message(e);
  }
  return recorder.events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kNames[] = {"e", "p:e", "c", "row"};
  const bool rows = (data[0] & 8) != 0;
  const bool cells = !rows && (data[0] & 64) != 0;
  const std::string_view name = rows || cells ? "c" : kNames[data[0] & 3];
  const bool pausing = (data[0] & 4) != 0;
  // The first element of that name starts reading in place, which begins
  // in the next chunk: the comment reaches it.
  const std::string xml = std::string("<r xmlns='urn:d' xmlns:p='urn:p'><") + std::string(name) + "/><!--" +
                          std::string(70000, 'x') + "-->" +
                          std::string(reinterpret_cast<const char*>(data) + 1, size - 1) + "</r>";
  const std::string zip = hakohige::test_support::zip_bytes({{"part.xml", xml, true}});
  if (rows) {
    const std::string expected = parse(zip, "c", false, Recorder::Rows::Ignored);
    const std::string got = parse(zip, "c", pausing, Recorder::Rows::Passed);
    if (got != expected && expected.find(" error: ") == std::string::npos) {
      std::fprintf(stderr, "rows passed over:\n%s\nparsed:\n%s\n", got.c_str(), expected.c_str());
      std::abort();
    }
    return 0;
  }
  const std::string expected = parse(zip, {}, false, Recorder::Rows::Read, cells);
  const std::string got = parse(zip, name.substr(name.find(':') + 1), pausing, Recorder::Rows::Read, cells);
  if (got != expected) {
    std::fprintf(stderr, "read in place:\n%s\nparsed:\n%s\n", got.c_str(), expected.c_str());
    std::abort();
  }
  return 0;
}

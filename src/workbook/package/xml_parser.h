#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/package/archive.h"
#include "workbook/read_limits.h"

struct XML_ParserStruct;

namespace hakohige {

// An element or attribute name split into namespace URI and local name.
struct XmlName {
  std::string_view uri;
  std::string_view local;
};

// The attributes of one start tag, as expat hands them over. A value read
// is bounded by max_attribute_bytes; the others cost no more than the
// markup around them, which the parser bounds, and are never measured.
class XmlAttributes {
 public:
  XmlAttributes(const char** pairs, std::size_t max_bytes) : pairs_(pairs), max_bytes_(max_bytes) {}
  // The value of the attribute `local` without namespace.
  std::optional<std::string_view> get(std::string_view local) const;
  // The value of the attribute `local` whose namespace satisfies `accept`.
  std::optional<std::string_view> get(bool (*accept)(std::string_view), std::string_view local) const;

 private:
  std::string_view checked(const char* value) const;

  const char** pairs_;
  std::size_t max_bytes_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void start(XmlName name, const XmlAttributes& attributes) = 0;
  virtual void end(XmlName name) = 0;
  virtual void text(std::string_view) {}
};

// Expat, fed from a PartStream a chunk at a time. Handlers may throw: the
// exception is carried past expat and thrown again from parse_some(). No
// document type declaration is accepted, so no entity is ever defined or
// fetched; depth, attribute sizes and the bytes between two parse events
// are bounded by the limits.
class XmlParser {
 public:
  XmlParser(XmlHandler& handler, PartStream& stream, const ReadLimits& limits);
  ~XmlParser();
  XmlParser(const XmlParser&) = delete;
  XmlParser& operator=(const XmlParser&) = delete;

  // Inflates and parses the next chunk; false once the part has ended or
  // stop() was called. Throws WorkbookError naming the part.
  bool parse_some();
  void parse_all() {
    while (parse_some()) {
    }
  }
  // From a handler: nothing after the current event is parsed.
  void stop();

 private:
  struct Callbacks;

  XmlHandler& handler_;
  PartStream& stream_;
  const ReadLimits& limits_;
  XML_ParserStruct* parser_;
  std::exception_ptr failure_;
  std::size_t bytes_since_event_ = 0;
  int depth_ = 0;
  bool stopped_ = false;
  bool finished_ = false;
};

}  // namespace hakohige

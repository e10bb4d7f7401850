#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/package/archive.h"
#include "workbook/package/xml_passing.h"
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
  // Those of a start tag the parser read itself.
  XmlAttributes(std::span<const PlainAttribute> plain, std::size_t max_bytes) : plain_(plain), max_bytes_(max_bytes) {}
  // The value of the attribute `local` without namespace.
  std::optional<std::string_view> get(std::string_view local) const;
  // The value of the attribute `local` whose namespace satisfies `accept`.
  std::optional<std::string_view> get(bool (*accept)(std::string_view), std::string_view local) const;
  // All of them in the order written, for a handler that wants several:
  // one look at each instead of one look at all for each. A value is
  // bounded as get()'s.
  std::size_t size() const;
  XmlName name(std::size_t i) const;  // the URI empty without namespace
  std::string_view value(std::size_t i) const;

 private:
  std::string_view checked(std::string_view value) const;

  const char** pairs_ = nullptr;
  std::span<const PlainAttribute> plain_;
  std::size_t max_bytes_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void start(XmlName name, const XmlAttributes& attributes) = 0;
  virtual void end(XmlName name) = 0;
  virtual void text(std::string_view) {}
  // Once pass_over_like() was called: asked for each element of that kind
  // that the parser meets with nothing unparsed before it, `attribute` the
  // value written for the attribute named then. True means the element's
  // events would change nothing, and they are left out; the handler takes
  // whatever such an element would have told it. False: the element's
  // events come as from any other, read by the parser itself.
  virtual bool pass_over(std::optional<std::string_view> /*attribute*/) { return false; }
  // Once pass_over_like() was called, and before pass_over(): offered each
  // element of that kind as above, inside the root element: `bytes` from
  // its '<' to the end of those at hand, `default_uri` the namespace of
  // unprefixed names there, `max_depth` how deep it may nest counting
  // itself. A handler that takes it from its bytes as the parser would
  // report it, plain markup without a line end, returns its length, its
  // events the calls it made to itself; 0 leaves it to the parser.
  virtual std::size_t read_plain(std::string_view /*bytes*/, std::string_view /*default_uri*/, int /*max_depth*/) {
    return 0;
  }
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
  // From a handler: parse_some() returns after the current event, and the
  // next call goes on from there, within the same chunk.
  void pause();
  // Whether the last parse_some() ended at a pause, its chunk unfinished.
  bool paused() const { return paused_; }
  // Changes whenever the namespace declarations in scope change: what a
  // handler found of a URI handed over (read_plain's default_uri) holds
  // until then.
  std::uint64_t scope_changes() const { return scope_changes_; }
  // From start(): elements with the same qualified name as the one
  // starting may from now on be passed over when the handler agrees
  // (XmlHandler::pass_over), asked with the value of `attribute`. An
  // element is passed over only when it is plain markup that the parser
  // would accept and that holds none of the `heeded` local names; with
  // them the sheets' rows or cells that lie outside a window cost no more
  // than finding where they end. Such an element that the handler wants is
  // read without expat, its events the same.
  void pass_over_like(std::string_view attribute, std::vector<std::string_view> heeded = {});
  // From start(): remembers the element starting, for pass_over_rest().
  void mark_element();
  // From a handler, within the element marked last: nothing more of it
  // matters. Once expat has read what it was given, the rest of the
  // element up to its end tag is passed over unread: a search for that end
  // tag, stepping over comments, CDATA, processing instructions and
  // elements of the same name; line ends still count. What is passed over
  // is not checked: a fault in it goes unreported.
  void pass_over_rest();

 private:
  struct Callbacks;
  std::optional<std::string_view> start_tag_read() const;
  void feed(std::size_t end, bool final);
  void feed_passing_over();
  std::size_t next_candidate(std::size_t from) const;
  void fill();
  void rescope();
  std::string_view binding(std::string_view prefix) const;
  void read_in_place();
  bool read_plain();
  void unmark(int depth);
  bool pass_rest();
  void count_lines(std::size_t from, std::size_t to);

  XmlHandler& handler_;
  PartStream& stream_;
  const ReadLimits& limits_;
  XML_ParserStruct* parser_;
  std::exception_ptr failure_;
  std::size_t bytes_since_event_ = 0;
  int depth_ = 0;
  bool stopped_ = false;
  bool finished_ = false;
  bool paused_ = false;
  bool final_fed_ = false;
  bool reading_in_place_ = false;  // the handler is called from read_in_place()
  bool paused_in_place_ = false;   // and paused there, expat not suspended

  // Inflated text not yet handed to expat: [begin_, end_) of buffer_.
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;           // the part has no more bytes
  std::uint64_t fed_ = 0;         // bytes handed to expat
  std::uint64_t event_end_ = 0;   // where expat's last event ended, while passing over
  std::uint64_t lines_passed_ = 0;
  bool in_cdata_ = false;
  bool utf8_ = true;  // the raw bytes can be read as ASCII markup

  // What may be passed over: elements spelled `pass_name_`, asked about
  // `pass_attribute_`; prefixes_ the namespace declarations in scope.
  std::string pass_name_;
  std::string pass_attribute_;
  std::string pass_prefix_;
  std::string pass_uri_;    // what the prefix stood for then
  bool pass_bound_ = true;  // and still does
  std::vector<std::string> heeded_names_;
  std::vector<std::string_view> heeded_;
  std::vector<std::pair<std::string, std::string>> prefixes_;
  std::vector<XmlPrefix> scope_;  // views of prefixes_, the innermost binding of each
  RecentPrefixes recent_;         // of scope_, emptied with it
  std::string_view default_uri_;  // of unprefixed elements
  std::uint64_t scope_changes_ = 0;

  // The element marked: its name as written, its depth (0: none); whether
  // its rest is to be passed over, and where that stands.
  enum class Passing : std::uint8_t { No, Wanted, Markup, Comment, Cdata, Instruction };
  std::string mark_name_;
  int mark_depth_ = 0;
  int mark_nested_ = 0;  // elements of the same name open within what is passed over
  Passing passing_ = Passing::No;

  // An element read in place: its events and the next to hand over.
  PlainElement in_place_;
  std::size_t in_place_next_ = 0;

  std::string last_uri_;  // names mostly share one namespace
  XmlName split(const char* name);
};

}  // namespace hakohige

#include "workbook/package/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "workbook/package/xml_passing.h"

#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

constexpr char kSeparator = '\x01';  // cannot occur in a well-formed name or URI
constexpr std::size_t kChunkBytes = 64u << 10;
constexpr std::size_t kSliceBytes = 16u << 10;
constexpr std::size_t kFirstSliceBytes = 2u << 10;
// The longest element passed over; a longer one is parsed. Bounds what a
// chunk carries over into the next one.
constexpr std::size_t kMaxPassedBytes = 16u << 10;

// `z` equals `s`, which holds no NUL: compared without measuring z first.
bool same(const char* z, std::string_view s) {
  for (const char c : s) {
    if (*z++ != c) return false;
  }
  return *z == '\0';
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

// `passed`: the line ends in what was passed over, which expat never saw.
std::string xml_problem(XML_Parser parser, std::uint64_t passed) {
  const XML_Error code = XML_GetErrorCode(parser);
  std::string what;
  switch (code) {
    case XML_ERROR_NO_ELEMENTS:  // also an end before the root element closes
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_UNCLOSED_CDATA_SECTION: what = "XML が途中で終わっています"; break;
    case XML_ERROR_UNDEFINED_ENTITY: what = "XML に定義されていない実体参照があります"; break;
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING: what = "XML の文字コードが正しくありません"; break;
    case XML_ERROR_TAG_MISMATCH: what = "XML の開始タグと終了タグが対応していません"; break;
    default: what = "XML の書式に誤りがあります"; break;
  }
  return what + "、" + std::to_string(XML_GetCurrentLineNumber(parser) + passed) + " 行目";
}

}  // namespace

std::string_view XmlAttributes::checked(std::string_view value) const {
  if (value.size() > max_bytes_) throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("XML の属性が長すぎます");
  return value;
}

std::optional<std::string_view> XmlAttributes::get(std::string_view local) const {
  if (pairs_ == nullptr) {
    for (const PlainAttribute& a : plain_) {
      if (a.uri.empty() && a.local == local) return checked(a.value);
    }
    return std::nullopt;
  }
  for (const char** p = pairs_; *p != nullptr; p += 2) {
    if (same(p[0], local)) return checked(p[1]);
  }
  return std::nullopt;
}

std::optional<std::string_view> XmlAttributes::get(bool (*accept)(std::string_view), std::string_view local) const {
  if (pairs_ == nullptr) {
    for (const PlainAttribute& a : plain_) {
      if (!a.uri.empty() && a.local == local && accept(a.uri)) return checked(a.value);
    }
    return std::nullopt;
  }
  for (const char** p = pairs_; *p != nullptr; p += 2) {
    const char* at = std::strchr(p[0], kSeparator);
    if (at == nullptr || at == p[0] || !same(at + 1, local)) continue;
    if (accept({p[0], static_cast<std::size_t>(at - p[0])})) return checked(p[1]);
  }
  return std::nullopt;
}

std::size_t XmlAttributes::size() const {
  if (pairs_ == nullptr) return plain_.size();
  std::size_t n = 0;
  for (const char** p = pairs_; *p != nullptr; p += 2) ++n;
  return n;
}

XmlName XmlAttributes::name(std::size_t i) const {
  if (pairs_ == nullptr) return {plain_[i].uri, plain_[i].local};
  const std::string_view name = pairs_[2 * i];
  const std::size_t at = name.find(kSeparator);
  if (at == std::string_view::npos) return {{}, name};
  return {name.substr(0, at), name.substr(at + 1)};
}

std::string_view XmlAttributes::value(std::size_t i) const {
  return checked(pairs_ == nullptr ? plain_[i].value : std::string_view(pairs_[2 * i + 1]));
}

XmlName XmlParser::split(const char* name) {
  const std::size_t size = std::strlen(name);
  const std::size_t n = last_uri_.size();
  if (n != 0 && size > n && name[n] == kSeparator && std::memcmp(name, last_uri_.data(), n) == 0) {
    return {{name, n}, {name + n + 1, size - n - 1}};
  }
  const auto* at = static_cast<const char*>(std::memchr(name, kSeparator, size));
  if (at == nullptr) return {{}, {name, size}};
  const auto uri_size = static_cast<std::size_t>(at - name);
  last_uri_.assign(name, uri_size);
  return {{name, uri_size}, {at + 1, size - uri_size - 1}};
}

// Expat's C callbacks: each counts as a parse event, and no exception may
// pass through expat's frames.
struct XmlParser::Callbacks {
  template <typename F>
  static void guarded(void* user, F&& f) {
    auto& self = *static_cast<XmlParser*>(user);
    self.bytes_since_event_ = 0;
    if (!self.pass_name_.empty()) {
      self.event_end_ = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(self.parser_)) +
                        static_cast<std::uint64_t>(XML_GetCurrentByteCount(self.parser_));
    }
    if (self.failure_ || self.stopped_) return;
    try {
      f(self);
    } catch (...) {
      self.failure_ = std::current_exception();
      XML_StopParser(self.parser_, XML_FALSE);
    }
  }

  static void start(void* user, const char* name, const char** attributes) {
    guarded(user, [&](XmlParser& self) {
      if (++self.depth_ > self.limits_.max_xml_depth) {
        throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("XML の入れ子が深すぎます");
      }
      self.handler_.start(self.split(name), XmlAttributes(attributes, self.limits_.max_attribute_bytes));
    });
  }

  static void end(void* user, const char* name) {
    guarded(user, [&](XmlParser& self) {
      self.unmark(--self.depth_);
      self.handler_.end(self.split(name));
    });
  }

  static void text(void* user, const char* chars, int length) {
    guarded(user, [&](XmlParser& self) { self.handler_.text({chars, static_cast<std::size_t>(length)}); });
  }

  static void doctype(void* user, const char*, const char*, const char*, int) {
    guarded(user, [](XmlParser&) { throw WorkbookError(WorkbookError::Kind::ForbiddenMarkup); });
  }

  static void entity(void* user, const char*, int, const char*, int, const char*, const char*, const char*,
                     const char*) {
    guarded(user, [](XmlParser&) { throw WorkbookError(WorkbookError::Kind::ForbiddenMarkup); });
  }

  static void other(void* user, const char*) {
    guarded(user, [](XmlParser&) {});
  }
  static void instruction(void* user, const char*, const char*) {
    guarded(user, [](XmlParser&) {});
  }
  static void cdata_start(void* user) {
    guarded(user, [](XmlParser& self) { self.in_cdata_ = true; });
  }
  static void cdata_end(void* user) {
    guarded(user, [](XmlParser& self) { self.in_cdata_ = false; });
  }

  // The declarations in scope, for the names in what is passed over.
  static void namespace_start(void* user, const char* prefix, const char* uri) {
    auto& self = *static_cast<XmlParser*>(user);
    self.prefixes_.emplace_back(prefix == nullptr ? "" : prefix, uri == nullptr ? "" : uri);
    self.rescope();
  }
  static void namespace_end(void* user, const char* prefix) {
    auto& self = *static_cast<XmlParser*>(user);
    const std::string_view p = prefix == nullptr ? "" : prefix;
    for (auto it = self.prefixes_.rbegin(); it != self.prefixes_.rend(); ++it) {
      if (it->first == p) {
        self.prefixes_.erase(std::next(it).base());
        break;
      }
    }
    self.rescope();
  }

  // The raw bytes are read as markup only where they are ASCII-compatible.
  static void declaration(void* user, const char*, const char* encoding, int) {
    auto& self = *static_cast<XmlParser*>(user);
    if (encoding != nullptr && !same_ignoring_case(encoding, "UTF-8")) self.utf8_ = false;
  }
};

XmlParser::XmlParser(XmlHandler& handler, PartStream& stream, const ReadLimits& limits)
    : handler_(handler),
      stream_(stream),
      limits_(limits),
      parser_(XML_ParserCreateNS(nullptr, kSeparator)),
      buffer_(new char[kChunkBytes + kMaxPassedBytes]) {
  if (parser_ == nullptr) throw std::bad_alloc();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &Callbacks::start, &Callbacks::end);
  XML_SetCharacterDataHandler(parser_, &Callbacks::text);
  XML_SetStartDoctypeDeclHandler(parser_, &Callbacks::doctype);
  XML_SetEntityDeclHandler(parser_, &Callbacks::entity);
  XML_SetCommentHandler(parser_, &Callbacks::other);
  XML_SetProcessingInstructionHandler(parser_, &Callbacks::instruction);
  XML_SetCdataSectionHandler(parser_, &Callbacks::cdata_start, &Callbacks::cdata_end);
  XML_SetNamespaceDeclHandler(parser_, &Callbacks::namespace_start, &Callbacks::namespace_end);
  XML_SetXmlDeclHandler(parser_, &Callbacks::declaration);
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlParser::~XmlParser() { XML_ParserFree(parser_); }

void XmlParser::stop() {
  if (stopped_) return;
  stopped_ = true;
  if (!reading_in_place_) XML_StopParser(parser_, XML_FALSE);
}

void XmlParser::rescope() {
  ++scope_changes_;
  pass_bound_ = pass_name_.empty() || binding(pass_prefix_) == pass_uri_;
  default_uri_ = binding("");
  // Each prefix once, with its innermost binding, in the order declared:
  // the document's own prefixes, declared first, are the ones its names use.
  scope_.clear();
  recent_.clear();
  for (const auto& declared : prefixes_) {
    const std::string_view prefix = declared.first;
    if (prefix.empty()) continue;
    const auto bound = std::find_if(scope_.begin(), scope_.end(), [&](const XmlPrefix& p) { return p.prefix == prefix; });
    if (bound == scope_.end()) {
      scope_.push_back({prefix, declared.second});
    } else {
      bound->uri = declared.second;
    }
  }
}

// Hands the handler the events of the element read in place, from the next
// one on, until a pause, a stop or a failure.
void XmlParser::read_in_place() {
  reading_in_place_ = true;
  while (in_place_next_ < in_place_.event_count && !stopped_ && !paused_ && !failure_) {
    const PlainEvent& event = in_place_.events[in_place_next_++];
    try {
      switch (event.kind) {
        case PlainEvent::Kind::Start:
          ++depth_;
          handler_.start({event.prefixed ? event.uri : default_uri_, event.text},
                         XmlAttributes({in_place_.attributes + event.first_attribute, event.attributes},
                                       limits_.max_attribute_bytes));
          break;
        case PlainEvent::Kind::End:
          unmark(--depth_);
          handler_.end({event.prefixed ? event.uri : default_uri_, event.text});
          break;
        case PlainEvent::Kind::Text: handler_.text(event.text); break;
      }
    } catch (...) {
      failure_ = std::current_exception();
    }
  }
  reading_in_place_ = false;
}

// Offers the element at begin_ to the handler whole; true when it took it.
// A pause or a stop it asks for takes effect after it, as one from
// read_in_place().
bool XmlParser::read_plain() {
  in_place_.event_count = 0;
  in_place_next_ = 0;
  reading_in_place_ = true;
  std::size_t taken = 0;
  try {
    taken = handler_.read_plain({buffer_.get() + begin_, end_ - begin_}, default_uri_, limits_.max_xml_depth - depth_);
  } catch (...) {
    failure_ = std::current_exception();
  }
  reading_in_place_ = false;
  if (taken == 0) return failure_ != nullptr;
  begin_ += taken;
  bytes_since_event_ = 0;
  return true;
}

// The URI `prefix` stands for here ("" for the default namespace), or
// nothing when it is not bound.
std::string_view XmlParser::binding(std::string_view prefix) const {
  for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it) {
    if (it->first == prefix) return it->second;
  }
  return {};
}

void XmlParser::pause() {
  if (stopped_ || paused_) return;
  paused_ = true;
  if (reading_in_place_) {
    paused_in_place_ = true;
  } else {
    XML_StopParser(parser_, XML_TRUE);
  }
}

// The bytes of the start tag expat is reporting, where its buffer still
// holds them whole.
std::optional<std::string_view> XmlParser::start_tag_read() const {
  int offset = 0;
  int size = 0;
  const char* context = XML_GetInputContext(parser_, &offset, &size);
  const int count = XML_GetCurrentByteCount(parser_);
  if (context == nullptr || count <= 1 || offset < 0 || offset + count > size) return std::nullopt;
  return std::string_view(context + offset, static_cast<std::size_t>(count));
}

void XmlParser::pass_over_like(std::string_view attribute, std::vector<std::string_view> heeded) {
  if (!pass_name_.empty() || !utf8_) return;
  // The start tag as written gives the prefix; one that declares a
  // namespace may spell the name differently from its siblings.
  const std::optional<std::string_view> read = start_tag_read();
  if (!read) return;
  const std::string_view tag = *read;
  const int count = static_cast<int>(tag.size());
  if (tag.front() != '<' || tag.find("xmlns") != std::string_view::npos) return;
  const std::size_t name_end = tag.find_first_of(" \t\r\n/>", 1);
  if (name_end == std::string_view::npos || name_end < 2) return;
  pass_name_.assign(tag.substr(0, name_end));  // with its '<'

  pass_attribute_ = attribute;
  const std::string_view name = tag.substr(1, name_end - 1);
  pass_prefix_.assign(name.substr(0, std::min(name.find(':'), name.size())));
  if (pass_prefix_.size() == name.size()) pass_prefix_.clear();
  pass_uri_ = binding(pass_prefix_);
  heeded_names_.assign(heeded.begin(), heeded.end());
  heeded_.assign(heeded_names_.begin(), heeded_names_.end());
  event_end_ = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(parser_)) + static_cast<std::uint64_t>(count);
}

void XmlParser::mark_element() {
  mark_depth_ = 0;
  passing_ = Passing::No;
  if (reading_in_place_ || !utf8_) return;
  const std::optional<std::string_view> read = start_tag_read();
  if (!read) return;
  const std::string_view tag = *read;
  const std::size_t name_end = tag.find_first_of(" \t\r\n/>", 1);
  // A long name would make what is kept of a chunk long.
  if (tag.front() != '<' || name_end == std::string_view::npos || name_end < 2 || name_end > 256) return;
  mark_name_.assign(tag.substr(1, name_end - 1));
  mark_depth_ = depth_;
  mark_nested_ = 0;
}

void XmlParser::unmark(int depth) {
  if (depth >= mark_depth_) return;
  mark_depth_ = 0;
  passing_ = Passing::No;
}

void XmlParser::pass_over_rest() {
  if (mark_depth_ > 0 && depth_ >= mark_depth_ && passing_ == Passing::No) passing_ = Passing::Wanted;
}

// Line ends in [from, to) of what is passed over, counted as expat would.
void XmlParser::count_lines(std::size_t from, std::size_t to) {
  const char* const data = buffer_.get();
  for (const char* p = data + from; (p = static_cast<const char*>(std::memchr(p, '\n', to - (p - data))));) {
    ++lines_passed_;
    ++p;
  }
  for (const char* p = data + from; (p = static_cast<const char*>(std::memchr(p, '\r', to - (p - data))));) {
    const auto next = static_cast<std::size_t>(p - data) + 1;
    if (next < end_ ? data[next] != '\n' : at_end_) ++lines_passed_;
    ++p;
  }
}

// Passes over what is left of the marked element, from begin_ up to its
// end tag: true once begin_ stands at it, for expat to read (or where the
// part ends without it, for expat to report); false when the bytes at hand
// end first, whatever may begin a tag kept for the next chunk.
// Only bytes rare in a row of cells are searched for: the last letter of
// the name, '!' and '?'.
bool XmlParser::pass_rest() {
  const char* const data = buffer_.get();
  const std::string_view name = mark_name_;
  // Bytes after a hit enough to tell what it is ("<![CDATA[" is the longest).
  const std::size_t ahead = std::max<std::size_t>(name.size() + 2, 9);
  const std::size_t limit = at_end_ ? end_ : end_ - std::min(end_ - begin_, ahead);
  const auto next = [&](char c, std::size_t from) {
    if (from >= end_) return end_;
    const void* p = std::memchr(data + from, c, end_ - from);
    return p == nullptr ? end_ : static_cast<std::size_t>(static_cast<const char*>(p) - data);
  };
  const auto starts = [&](std::size_t at, std::string_view s) {
    return end_ - at >= s.size() && std::memcmp(data + at, s.data(), s.size()) == 0;
  };
  const auto pass_to = [&](std::size_t to) {
    count_lines(begin_, to);
    begin_ = to;
    bytes_since_event_ = 0;
  };
  // Where the part ends inside: expat has the rest, and reports the end.
  const auto give_up = [&](std::size_t at) {
    pass_to(at);
    mark_depth_ = 0;
    passing_ = Passing::No;
    return true;
  };
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t at = begin_;  // what lies before is passed over
  std::size_t name_hit = 0;  // the next of each byte searched for
  std::size_t bang_hit = 0;
  std::size_t query_hit = 0;
  bool searched = false;
  for (;;) {
    if (passing_ != Passing::Markup) {
      const std::string_view close = passing_ == Passing::Comment ? "-->" : passing_ == Passing::Cdata ? "]]>" : "?>";
      const std::size_t found = std::string_view(data + at, end_ - at).find(close);
      if (found == std::string_view::npos) {
        if (at_end_) return give_up(at);
        pass_to(std::max(at, end_ - (close.size() - 1)));
        return false;
      }
      at += found + close.size();
      passing_ = Passing::Markup;
      searched = false;
    }
    if (!searched) {
      name_hit = next(name.back(), at + name.size());
      bang_hit = next('!', at + 1);
      query_hit = next('?', at + 1);
      searched = true;
    }
    const std::size_t hit = std::min({name_hit, bang_hit, query_hit});
    if (hit >= limit) {
      if (at_end_) return give_up(at);
      pass_to(std::max(at, end_ - std::min(end_ - at, 2 * ahead)));
      return false;
    }
    if (hit == bang_hit || hit == query_hit) {
      const std::size_t tag = hit - 1;
      if (hit == bang_hit) bang_hit = next('!', hit + 1);
      if (hit == query_hit) query_hit = next('?', hit + 1);
      if (data[tag] != '<') continue;
      if (data[hit] == '?') {
        passing_ = Passing::Instruction;
        at = hit + 1;
        searched = false;
      } else if (starts(tag, "<!--")) {
        passing_ = Passing::Comment;
        at = tag + 4;
        searched = false;
      } else if (starts(tag, "<![CDATA[")) {
        passing_ = Passing::Cdata;
        at = tag + 9;
        searched = false;
      }
      continue;
    }
    name_hit = next(name.back(), hit + 1);
    const std::size_t from = hit + 1 - name.size();
    const char after = hit + 1 < end_ ? data[hit + 1] : '\0';
    if (std::memcmp(data + from, name.data(), name.size()) != 0) continue;
    if (from >= at + 2 && data[from - 1] == '/' && data[from - 2] == '<') {
      if (after != '>' && !is_space(after)) continue;
      if (mark_nested_ > 0) {
        --mark_nested_;
        continue;
      }
      pass_to(from - 2);
      passing_ = Passing::No;
      return true;
    }
    if (from < at + 1 || data[from - 1] != '<' || (after != '>' && after != '/' && !is_space(after))) continue;
    // An element of the same name inside: its end tag is not the one sought.
    char quote = 0;
    std::size_t close = hit + 1;
    for (; close < end_; ++close) {
      const char c = data[close];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (close == end_) {
      if (at_end_ || end_ - (from - 1) > kMaxPassedBytes) return give_up(from - 1);
      pass_to(from - 1);
      return false;
    }
    if (data[close - 1] != '/') ++mark_nested_;
    at = close + 1;
    searched = false;
  }
}

// Inflates the next chunk behind what is left of the last one.
void XmlParser::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t n = stream_.read({buffer_.get() + end_, kChunkBytes});
  if (fed_ == 0 && end_ == 0 && n >= 2) {
    // UTF-16 (with or without its byte order mark) is not ASCII markup.
    const auto b0 = static_cast<unsigned char>(buffer_[0]);
    const auto b1 = static_cast<unsigned char>(buffer_[1]);
    if (b0 == 0 || b1 == 0 || b0 == 0xfe || b0 == 0xff) utf8_ = false;
  }
  end_ += n;
  at_end_ = n == 0;
  bytes_since_event_ += n;
}

// Hands expat [begin_, end): expat keeps what it cannot parse yet.
// In slices, so that expat's own buffer stays small; before any passing
// over, in small ones, and only until a handler asks for it: the rest of
// the chunk is then the parser's to pass over or read itself.
void XmlParser::feed(std::size_t end, bool final) {
  const bool until_passing = pass_name_.empty() && !final;
  do {
    const std::size_t n = std::min(end - begin_, until_passing ? kFirstSliceBytes : kSliceBytes);
    const bool last = final && begin_ + n == end;
    const XML_Status status =
        XML_Parse(parser_, buffer_.get() + begin_, static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
    fed_ += n;
    begin_ += n;
    if (status == XML_STATUS_ERROR) finished_ = finished_ || !stopped_ || failure_ != nullptr;
    if (status != XML_STATUS_OK) return;
  } while (begin_ < end && !(until_passing && !pass_name_.empty()));
}

// Where "<name" starts next at or after `from`, or where the bytes end
// with a beginning of it; end_ when neither.
std::size_t XmlParser::next_candidate(std::size_t from) const {
  const char* data = buffer_.get();
  const std::string_view name = pass_name_;
  while (from < end_) {
    const auto* at = static_cast<const char*>(std::memchr(data + from, '<', end_ - from));
    if (at == nullptr) return end_;
    const auto pos = static_cast<std::size_t>(at - data);
    const std::size_t n = std::min(name.size(), end_ - pos);
    if (std::memcmp(at, name.data(), n) == 0) return pos;
    from = pos + 1;
  }
  return end_;
}

void XmlParser::feed_passing_over() {
  std::size_t candidate = next_candidate(begin_);
  while (begin_ < end_ && !stopped_ && !paused_ && !finished_ && !failure_) {
    // The rest of the marked element, once expat has read all before it.
    if (passing_ == Passing::Wanted && depth_ == mark_depth_ && event_end_ == fed_ && !in_cdata_) {
      passing_ = Passing::Markup;
    }
    if (passing_ > Passing::Wanted) {
      if (!pass_rest()) return;  // carried over into the next chunk
      candidate = next_candidate(begin_);
      continue;
    }
    if (candidate > begin_) {
      feed(candidate, false);
      continue;
    }
    // At "<name": passed over only when expat has parsed everything before
    // it, as markup, and the element is plain and the handler agrees.
    const bool clean = event_end_ == fed_ && !in_cdata_ && utf8_ && pass_bound_;
    if (clean && depth_ > 0 && read_plain()) {
      candidate = next_candidate(begin_);
      continue;
    }
    if (clean) {
      const ElementExtent extent = measure_element(
          {buffer_.get() + begin_, end_ - begin_}, std::string_view(pass_name_).substr(1), pass_attribute_, scope_,
          heeded_, limits_.max_xml_depth - depth_, &in_place_, &recent_);
      if (extent.verdict == ElementExtent::Verdict::Truncated && !at_end_ && end_ - begin_ < kMaxPassedBytes) {
        return;  // carried over into the next chunk
      }
      const bool fits = !extent.attribute || extent.attribute->size() <= limits_.max_attribute_bytes;
      if (extent.verdict == ElementExtent::Verdict::Passable && fits) {
        bool agreed = false;
        try {
          agreed = handler_.pass_over(extent.attribute);
        } catch (...) {
          failure_ = std::current_exception();
          return;
        }
        // Either way expat never sees it; the events stay views of the
        // buffer until the next fill(), which a pause does not reach.
        if (agreed || in_place_.whole) {
          begin_ += extent.bytes;
          lines_passed_ += extent.lines;
          bytes_since_event_ = 0;
          if (!agreed) {
            in_place_next_ = 0;
            read_in_place();
          }
          candidate = next_candidate(begin_);
          continue;
        }
      }
    }
    candidate = next_candidate(begin_ + 1);
    feed(candidate, false);
  }
}

bool XmlParser::parse_some() {
  if (stopped_ || finished_) return false;
  if (paused_in_place_) {
    paused_in_place_ = paused_ = false;
    read_in_place();
  } else if (paused_) {
    paused_ = false;
    const XML_Status status = XML_ResumeParser(parser_);
    if (status == XML_STATUS_ERROR) finished_ = !stopped_ || failure_ != nullptr;
    if (status == XML_STATUS_OK && final_fed_) finished_ = true;
  } else if (begin_ == end_ || !pass_name_.empty()) {
    fill();
  }
  if (!paused_ && !finished_ && !failure_) {
    if (pass_name_.empty() && begin_ < end_) feed(end_, false);
    if (!pass_name_.empty() && !paused_ && !finished_ && !failure_) {
      feed_passing_over();
      // Passing over may begin while expat holds the rest of the chunk.
      if (!paused_ && !finished_ && !failure_ && begin_ < end_ && at_end_) feed(end_, false);
    }
    if (at_end_ && begin_ == end_ && !paused_ && !stopped_ && !finished_ && !failure_) {
      final_fed_ = true;
      feed(end_, true);
      if (!paused_) finished_ = true;
    }
  }
  const auto name_part = [&](WorkbookError& e) -> WorkbookError& {
    finished_ = true;  // expat cannot go on after an error
    if (e.part().empty()) e.part(stream_.name());
    return e;
  };
  if (failure_) {
    try {
      std::rethrow_exception(failure_);
    } catch (WorkbookError& e) {
      throw name_part(e);
    }
  }
  if (finished_ && XML_GetErrorCode(parser_) != XML_ERROR_NONE && XML_GetErrorCode(parser_) != XML_ERROR_ABORTED &&
      !stopped_) {
    WorkbookError e(WorkbookError::Kind::DamagedPart);
    e.detail(xml_problem(parser_, lines_passed_));
    throw name_part(e);
  }
  if (bytes_since_event_ > limits_.max_markup_bytes) {
    WorkbookError e(WorkbookError::Kind::LimitExceeded);
    e.detail("XML の 1 つのタグが長すぎます");
    throw name_part(e);
  }
  return !stopped_ && !finished_;
}

}  // namespace hakohige

#include "workbook/package/xml_passing.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace hakohige {

namespace {

constexpr std::size_t kMaxAttributes = 16;
constexpr int kMaxOpen = 16;

// What each byte may be in the markup read here: one table lookup a byte.
enum : std::uint8_t { kSpace = 1, kNameStart = 2, kName = 4, kPlain = 8, kText = 16, kValue = 32, kPlainText = 64 };
constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0x20; c < 0x7f; ++c) t[c] = kPlain | kText | kValue;
  for (const char c : {' ', '\t', '\n', '\r'}) t[static_cast<unsigned char>(c)] |= kSpace;
  for (const char c : {'\t', '\n', '\r'}) t[static_cast<unsigned char>(c)] |= kText;
  // What ends plain text or a plain value, or makes it not plain.
  for (const char c : {'<', '&', ']'}) t[static_cast<unsigned char>(c)] &= static_cast<std::uint8_t>(~kText);
  for (const char c : {'<', '&', '"', '\''}) t[static_cast<unsigned char>(c)] &= static_cast<std::uint8_t>(~kValue);
  // Text that is neither a tab nor a line end: nothing to count or refuse.
  for (int c = 0x20; c < 0x7f; ++c) {
    if ((t[c] & kText) != 0) t[c] |= kPlainText;
  }
  for (int c = 'a'; c <= 'z'; ++c) t[c] |= kNameStart | kName;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] |= kNameStart | kName;
  t['_'] |= kNameStart | kName;
  for (int c = '0'; c <= '9'; ++c) t[c] |= kName;
  t['-'] |= kName;
  t['.'] |= kName;
  return t;
}();
inline std::uint8_t class_of(char c) { return kClasses[static_cast<unsigned char>(c)]; }
inline bool is_space(char c) { return (class_of(c) & kSpace) != 0; }

constexpr std::string_view kXmlUri = "http://www.w3.org/XML/1998/namespace";

// A qualified name as written: [begin, end), the colon at `colon` or none.
struct Name {
  const char* begin;
  const char* colon;  // nullptr: no prefix
  const char* end;
  std::string_view uri;  // of a bound prefix; empty without one
  std::string_view whole() const { return {begin, static_cast<std::size_t>(end - begin)}; }
  std::string_view prefix() const {
    return colon == nullptr ? std::string_view() : std::string_view(begin, static_cast<std::size_t>(colon - begin));
  }
  std::string_view local() const {
    const char* from = colon == nullptr ? begin : colon + 1;
    return {from, static_cast<std::size_t>(end - from)};
  }
};

// A cursor over the bytes at hand that fails in one of two ways: the
// markup is not plain (unsure), or it runs past the end (truncated).
class Scan {
 public:
  Scan(std::string_view text, std::span<const XmlPrefix> prefixes, std::span<const std::string_view> heeded,
       PlainElement* events, RecentPrefixes* recent)
      : begin_(text.data()),
        at_(text.data()),
        end_(text.data() + text.size()),
        prefixes_(prefixes),
        heeded_(heeded),
        events_(events),
        recent_(recent) {}

  bool ok() const { return !unsure_ && !truncated_; }
  bool truncated() const { return truncated_; }
  std::size_t at() const { return static_cast<std::size_t>(at_ - begin_); }
  std::size_t lines() const { return lines_; }
  bool more(std::size_t n = 1) {
    if (static_cast<std::size_t>(end_ - at_) >= n) return true;
    truncated_ = true;
    return false;
  }
  char peek(std::size_t ahead) const { return at_[ahead]; }
  bool fail() {
    unsure_ = true;
    return false;
  }

  // At '<' of a start tag: its name and attributes up to and including
  // '>' or "/>"; true when it closes itself.
  bool start_tag(Name& name, std::string_view wanted, std::optional<std::string_view>* value) {
    ++at_;  // '<'
    if (!read_name(name)) return false;
    // An element cannot be named in the reserved namespace of declarations.
    if (is_heeded(name.local()) || name.prefix() == "xmlns") return fail();
    Name seen[kMaxAttributes];
    std::size_t count = 0;
    for (;;) {
      const bool spaced = skip_spaces();
      if (at_ == end_) return more();
      const char c = *at_;
      if (c == '>') {
        ++at_;
        record_start(name, count);
        return false;
      }
      if (c == '/') {
        if (!more(2)) return false;
        if (at_[1] != '>') return fail();
        at_ += 2;
        record_start(name, count);
        record_name(PlainEvent::Kind::End, name);
        return true;
      }
      Name attribute;
      if (!spaced || count == kMaxAttributes || !read_name(attribute)) return fail();
      const std::string_view prefix = attribute.prefix();
      if (prefix == "xmlns" || (prefix.empty() && attribute.whole() == "xmlns")) return fail();
      for (std::size_t i = 0; i < count; ++i) {
        if (seen[i].local() == attribute.local() && seen[i].uri == attribute.uri) return fail();
      }
      seen[count++] = attribute;
      skip_spaces();
      if (at_ == end_) return more();
      if (*at_ != '=') return fail();
      ++at_;
      skip_spaces();
      const std::optional<std::string_view> v = read_value();
      if (!v) return false;
      if (value != nullptr && prefix.empty() && attribute.whole() == wanted) *value = v;
      if (events_ != nullptr) {
        if (events_->attribute_count < PlainElement::kMaxAttributes) {
          events_->attributes[events_->attribute_count++] = {attribute.uri, attribute.local(), *v};
        } else {
          events_->whole = false;
        }
      }
    }
  }

  // After "</": the name, which must be `open`, and '>'.
  void end_tag(const Name& open) {
    at_ += 2;
    const std::size_t size = static_cast<std::size_t>(open.end - open.begin);
    const std::size_t left = static_cast<std::size_t>(end_ - at_);
    if (std::memcmp(at_, open.begin, size < left ? size : left) != 0) {
      fail();
      return;
    }
    if (left <= size) {
      more(size + 1);
      return;
    }
    at_ += size;
    if ((class_of(*at_) & kName) != 0 || *at_ == ':') {  // a longer name
      fail();
      return;
    }
    skip_spaces();
    if (at_ == end_) {
      more();
      return;
    }
    if (*at_ != '>') {
      fail();
      return;
    }
    ++at_;
    record_name(PlainEvent::Kind::End, open);
  }

  // Character data up to the next '<'.
  void text() {
    const char* const from = at_;
    for (;;) {
      at_ = skip(at_, kPlainText);
      if (at_ == end_ || (class_of(*at_) & kText) == 0) break;
      const char c = *at_;  // a tab or a line end
      if (c == '\r' && events_ != nullptr) {
        fail();
        return;
      }
      count_line(c);
      ++at_;
    }
    if (at_ == end_) {
      more();
      return;
    }
    if (*at_ != '<') {
      fail();
      return;
    }
    if (at_ != from) record(PlainEvent::Kind::Text, {from, static_cast<std::size_t>(at_ - from)});
  }

 private:
  void record(const PlainEvent& event) {
    if (events_ == nullptr) return;
    if (events_->event_count == PlainElement::kMaxEvents) {
      events_->whole = false;
      return;
    }
    events_->events[events_->event_count++] = event;
  }
  void record(PlainEvent::Kind kind, std::string_view text) { record(PlainEvent{kind, false, text, {}, 0, 0}); }
  void record_name(PlainEvent::Kind kind, const Name& name, std::uint32_t first = 0, std::uint32_t count = 0) {
    record(PlainEvent{kind, name.colon != nullptr, name.local(), name.uri, first, count});
  }
  void record_start(const Name& name, std::size_t count) {
    if (events_ == nullptr) return;
    const auto n = static_cast<std::uint32_t>(count);
    record_name(PlainEvent::Kind::Start, name, events_->attribute_count - n, n);
  }

  bool is_heeded(std::string_view local) const {
    for (const std::string_view h : heeded_) {
      if (h == local) return true;
    }
    return false;
  }

  // The URI a prefix is bound to, or nothing. Prefixes are short and
  // mostly differ in length or first letter: compared inline.
  // A row's cells use a few prefixes over and over: the last one found, and
  // those the elements before used, are tried first.
  std::optional<std::string_view> uri_of(std::string_view prefix) {
    const std::size_t size = prefix.size();
    const auto same = [&](std::string_view p) {
      return p.size() == size && p[0] == prefix[0] && std::memcmp(p.data(), prefix.data(), size) == 0;
    };
    if (last_ != nullptr && same(last_->prefix)) return last_->uri;
    if (recent_ != nullptr) {
      for (const XmlPrefix* p : recent_->prefixes) {
        if (p != nullptr && same(p->prefix)) {
          last_ = p;
          return p->uri;
        }
      }
    }
    if (prefix == "xml") return kXmlUri;
    for (const XmlPrefix& p : prefixes_) {
      if (same(p.prefix)) {
        last_ = &p;
        if (recent_ != nullptr) {
          recent_->prefixes[recent_->next] = &p;
          recent_->next = (recent_->next + 1) % RecentPrefixes::kSize;
        }
        return p.uri;
      }
    }
    return std::nullopt;
  }

  bool read_name(Name& name) {
    if (at_ == end_) return more();
    if ((class_of(*at_) & kNameStart) == 0) return fail();
    name.begin = at_;
    name.colon = nullptr;
    for (++at_;; ++at_) {
      at_ = skip(at_, kName);
      if (at_ == end_) return more();
      if (*at_ != ':') break;
      if (name.colon != nullptr) return fail();
      if (end_ - at_ < 2) return more(2);
      if ((class_of(at_[1]) & kNameStart) == 0) return fail();
      name.colon = at_;
    }
    name.end = at_;
    name.uri = {};
    if (name.colon == nullptr) return true;
    const std::string_view prefix = name.prefix();
    if (prefix == "xmlns") return true;  // refused by the caller
    const std::optional<std::string_view> uri = uri_of(prefix);
    if (!uri) return fail();
    name.uri = *uri;
    return true;
  }

  std::optional<std::string_view> read_value() {
    if (at_ == end_) {
      more();
      return std::nullopt;
    }
    const char quote = *at_;
    if (quote != '"' && quote != '\'') {
      fail();
      return std::nullopt;
    }
    const char* const from = ++at_;
    for (;;) {
      at_ = skip(at_, kValue);
      if (at_ == end_) {
        more();
        return std::nullopt;
      }
      if (*at_ == quote) break;
      if (*at_ != '"' && *at_ != '\'') {
        fail();
        return std::nullopt;
      }
      ++at_;  // the other quote
    }
    return std::string_view(from, static_cast<std::size_t>(at_++ - from));
  }

  bool skip_spaces() {
    const char* const from = at_;
    while (at_ != end_ && is_space(*at_)) {
      count_line(*at_);
      ++at_;
    }
    return at_ != from;
  }

  // Past the bytes of class `k` from `p`: in a local, which the compiler
  // keeps in a register, where at_ would be stored at every byte.
  const char* skip(const char* p, std::uint8_t k) const {
    const char* const end = end_;
    while (p != end && (class_of(*p) & k) != 0) ++p;
    return p;
  }

  // A line ends at LF, and at a CR not followed by LF.
  void count_line(char c) {
    if (c == '\n' || (c == '\r' && (at_ + 1 == end_ || at_[1] != '\n'))) ++lines_;
  }

  const char* begin_;
  const char* at_;
  const char* end_;
  std::span<const XmlPrefix> prefixes_;
  std::span<const std::string_view> heeded_;
  PlainElement* events_;
  RecentPrefixes* recent_;
  const XmlPrefix* last_ = nullptr;
  std::size_t lines_ = 0;
  bool unsure_ = false;
  bool truncated_ = false;
};

}  // namespace

ElementExtent measure_element(std::string_view text, std::string_view qname, std::string_view attribute,
                              std::span<const XmlPrefix> prefixes, std::span<const std::string_view> heeded,
                              int max_depth, PlainElement* events, RecentPrefixes* recent) {
  ElementExtent extent;
  if (events != nullptr) {
    events->event_count = events->attribute_count = 0;
    events->whole = true;
  }
  const auto verdict = [&](const Scan& scan) {
    extent.verdict = scan.truncated() ? ElementExtent::Verdict::Truncated : ElementExtent::Verdict::Unsure;
    return extent;
  };
  // The caller found "<qname"; what follows must end the name.
  if (text.size() <= qname.size() + 1) {
    extent.verdict = ElementExtent::Verdict::Truncated;
    return extent;
  }
  const char after = text[qname.size() + 1];
  if (!is_space(after) && after != '>' && after != '/') return extent;
  if (max_depth < 1) return extent;

  Scan scan(text, prefixes, heeded, events, recent);
  Name open[kMaxOpen];
  int depth = 0;
  Name name;
  const bool closed = scan.start_tag(name, attribute, &extent.attribute);
  if (!scan.ok()) return verdict(scan);
  if (!closed) open[depth++] = name;
  while (depth > 0) {
    scan.text();
    if (!scan.ok() || !scan.more(2)) return verdict(scan);
    if (scan.peek(1) == '/') {
      scan.end_tag(open[depth - 1]);
      if (!scan.ok()) return verdict(scan);
      --depth;
      continue;
    }
    if (scan.peek(1) == '!' || scan.peek(1) == '?') return extent;
    if (depth == kMaxOpen || depth >= max_depth) return extent;
    Name inner;
    const bool closed = scan.start_tag(inner, {}, nullptr);
    if (!scan.ok()) return verdict(scan);
    if (!closed) open[depth++] = inner;
  }
  extent.verdict = ElementExtent::Verdict::Passable;
  extent.bytes = scan.at();
  extent.lines = scan.lines();
  return extent;
}

}  // namespace hakohige

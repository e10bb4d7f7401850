#include "workbook/package/xml_passing.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace hakohige {

namespace {

constexpr std::size_t kMaxAttributes = 16;

// What each byte may be in the markup read here: one table lookup a byte.
enum : std::uint8_t { kSpace = 1, kNameStart = 2, kName = 4, kPlain = 8 };
constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0x20; c < 0x7f; ++c) t[c] = kPlain;
  for (const char c : {' ', '\t', '\n', '\r'}) t[static_cast<unsigned char>(c)] |= kSpace;
  for (int c = 'a'; c <= 'z'; ++c) t[c] |= kNameStart | kName;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] |= kNameStart | kName;
  t['_'] |= kNameStart | kName;
  for (int c = '0'; c <= '9'; ++c) t[c] |= kName;
  t['-'] |= kName;
  t['.'] |= kName;
  return t;
}();
std::uint8_t class_of(char c) { return kClasses[static_cast<unsigned char>(c)]; }
bool is_space(char c) { return (class_of(c) & kSpace) != 0; }
bool starts_name(char c) { return (class_of(c) & kNameStart) != 0; }
bool in_name(char c) { return (class_of(c) & kName) != 0; }

// Left uninitialised in arrays: a start tag reads only what it wrote.
struct Name {
  std::string_view prefix;
  std::string_view local;
  std::string_view whole;
};
struct RawName {
  const char* begin;
  std::uint32_t prefix_size;  // 0: none
  std::uint32_t size;
  std::string_view prefix() const { return {begin, prefix_size}; }
  std::string_view local() const {
    const std::uint32_t skip = prefix_size == 0 ? 0 : prefix_size + 1;
    return {begin + skip, size - skip};
  }
};

// A cursor over the bytes at hand that fails in one of two ways: the
// markup is not plain (unsure), or it runs past the end (truncated).
class Scan {
 public:
  Scan(std::string_view text, std::span<const XmlPrefix> prefixes, std::span<const std::string_view> heeded,
       PlainElement* events)
      : text_(text), prefixes_(prefixes), heeded_(heeded), events_(events) {}

  bool ok() const { return !unsure_ && !truncated_; }
  bool truncated() const { return truncated_; }
  std::size_t at() const { return at_; }
  std::size_t lines() const { return lines_; }

  // At '<' of a start tag: its name and attributes up to and including
  // '>' or "/>"; true when it closes itself.
  bool start_tag(Name& name, std::string_view wanted, std::optional<std::string_view>* value) {
    ++at_;  // '<'
    if (!read_name(name)) return false;
    // An element cannot be named in the reserved namespace of declarations.
    if (is_heeded(name.local) || name.prefix == "xmlns") return fail();
    RawName seen[kMaxAttributes];
    std::size_t count = 0;
    const auto record_start = [&] {
      if (events_ == nullptr) return;
      const auto attributes = static_cast<std::uint32_t>(events_->attributes.size());
      events_->events.push_back({PlainEvent::Kind::Start, name.whole, attributes - static_cast<std::uint32_t>(count),
                                 static_cast<std::uint32_t>(count)});
    };
    for (;;) {
      const bool spaced = skip_spaces();
      if (!more()) return false;
      const char c = text_[at_];
      if (c == '>') {
        ++at_;
        record_start();
        return false;
      }
      if (c == '/') {
        if (!more(2)) return false;
        if (text_[at_ + 1] != '>') return fail();
        at_ += 2;
        record_start();
        if (events_ != nullptr) events_->events.push_back({PlainEvent::Kind::End, name.whole});
        return true;
      }
      Name attribute;
      if (!spaced || count == kMaxAttributes || !read_name(attribute)) return fail();
      if (attribute.whole == "xmlns" || attribute.prefix == "xmlns") return fail();
      for (std::size_t i = 0; i < count; ++i) {
        if (seen[i].local() == attribute.local && uri_of(seen[i].prefix()) == uri_of(attribute.prefix)) return fail();
      }
      seen[count++] = {attribute.whole.data(), static_cast<std::uint32_t>(attribute.prefix.size()),
                       static_cast<std::uint32_t>(attribute.whole.size())};
      skip_spaces();
      if (!more()) return false;
      if (text_[at_] != '=') return fail();
      ++at_;
      skip_spaces();
      const std::optional<std::string_view> v = read_value();
      if (!v) return false;
      if (value != nullptr && attribute.prefix.empty() && attribute.local == wanted) *value = v;
      if (events_ != nullptr) events_->attributes.push_back({attribute.whole, *v});
    }
  }

  // After "</": the name, which must be `open`, and '>'.
  void end_tag(std::string_view open) {
    at_ += 2;
    Name name;
    if (!read_name(name)) return;
    if (name.whole != open) {
      fail();
      return;
    }
    skip_spaces();
    if (!more()) return;
    if (text_[at_] != '>') {
      fail();
      return;
    }
    ++at_;
    if (events_ != nullptr) events_->events.push_back({PlainEvent::Kind::End, open});
  }

  // Character data up to the next '<'.
  void text() {
    const std::size_t begin = at_;
    while (more() && text_[at_] != '<') {
      const char c = text_[at_];
      const std::uint8_t k = class_of(c);
      if (c == '&' || c == ']' || (k & (kPlain | kSpace)) == 0 || (c == '\r' && events_ != nullptr)) {
        fail();
        return;
      }
      if ((k & kPlain) == 0) count_line(c);
      ++at_;
    }
    if (events_ != nullptr && at_ > begin && ok()) {
      events_->events.push_back({PlainEvent::Kind::Text, text_.substr(begin, at_ - begin)});
    }
  }

  bool more(std::size_t n = 1) {
    if (at_ + n <= text_.size()) return true;
    truncated_ = true;
    return false;
  }
  char peek(std::size_t ahead) const { return text_[at_ + ahead]; }
  bool fail() {
    unsure_ = true;
    return false;
  }

 private:
  bool is_heeded(std::string_view local) const {
    return std::find(heeded_.begin(), heeded_.end(), local) != heeded_.end();
  }

  // The URI a prefix is bound to; empty for no prefix. Called only for
  // names whose prefix read_name() found bound.
  std::string_view uri_of(std::string_view prefix) const {
    if (prefix.empty()) return {};
    if (prefix == "xml") return "http://www.w3.org/XML/1998/namespace";
    for (const XmlPrefix& p : prefixes_) {
      if (p.prefix == prefix) return p.uri;
    }
    return {};
  }

  bool bound(std::string_view prefix) const {
    if (prefix == "xml") return true;
    return std::any_of(prefixes_.begin(), prefixes_.end(), [&](const XmlPrefix& p) { return p.prefix == prefix; });
  }

  bool read_name(Name& name) {
    const std::size_t begin = at_;
    const std::size_t size = text_.size();
    std::size_t colon = 0;
    if (at_ == size) return more();
    if (!starts_name(text_[at_])) return fail();
    for (++at_;; ++at_) {
      while (at_ < size && in_name(text_[at_])) ++at_;
      if (at_ == size) return more();
      if (text_[at_] != ':') break;
      if (colon != 0 || at_ + 1 == size || !starts_name(text_[at_ + 1])) return at_ + 1 == size ? more(2) : fail();
      colon = at_;
    }
    name.whole = text_.substr(begin, at_ - begin);
    if (colon == 0) {
      name.prefix = {};
      name.local = name.whole;
      return true;
    }
    name.prefix = text_.substr(begin, colon - begin);
    name.local = text_.substr(colon + 1, at_ - colon - 1);
    if (name.prefix == "xmlns") return true;  // refused by the caller
    return bound(name.prefix) || fail();
  }

  std::optional<std::string_view> read_value() {
    if (!more()) return std::nullopt;
    const char quote = text_[at_];
    if (quote != '"' && quote != '\'') {
      fail();
      return std::nullopt;
    }
    const std::size_t begin = ++at_;
    while (more() && text_[at_] != quote) {
      const char c = text_[at_];
      if ((class_of(c) & kPlain) == 0 || c == '<' || c == '&') {
        fail();
        return std::nullopt;
      }
      ++at_;
    }
    if (!ok()) return std::nullopt;
    return text_.substr(begin, at_++ - begin);
  }

  bool skip_spaces() {
    const std::size_t begin = at_;
    while (at_ < text_.size() && is_space(text_[at_])) {
      count_line(text_[at_]);
      ++at_;
    }
    return at_ > begin;
  }

  // A line ends at LF, and at a CR not followed by LF.
  void count_line(char c) {
    if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) ++lines_;
  }

  std::string_view text_;
  std::span<const XmlPrefix> prefixes_;
  std::span<const std::string_view> heeded_;
  PlainElement* events_;
  std::size_t at_ = 0;
  std::size_t lines_ = 0;
  bool unsure_ = false;
  bool truncated_ = false;
};

}  // namespace

ElementExtent measure_element(std::string_view text, std::string_view qname, std::string_view attribute,
                              std::span<const XmlPrefix> prefixes, std::span<const std::string_view> heeded,
                              int max_depth, PlainElement* events) {
  ElementExtent extent;
  if (events != nullptr) events->clear();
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

  Scan scan(text, prefixes, heeded, events);
  constexpr int kMaxOpen = 16;
  RawName open[kMaxOpen];
  int depth = 0;
  Name name;
  if (max_depth < 1) return extent;
  const bool closed = scan.start_tag(name, attribute, &extent.attribute);
  if (!scan.ok()) return verdict(scan);
  const auto raw = [](const Name& n) {
    return RawName{n.whole.data(), 0, static_cast<std::uint32_t>(n.whole.size())};
  };
  if (!closed) open[depth++] = raw(name);
  while (depth > 0) {
    scan.text();
    if (!scan.ok() || !scan.more(2)) return verdict(scan);
    if (scan.peek(1) == '/') {
      scan.end_tag({open[depth - 1].begin, open[depth - 1].size});
      if (!scan.ok()) return verdict(scan);
      --depth;
      continue;
    }
    if (scan.peek(1) == '!' || scan.peek(1) == '?') return extent;
    if (depth == kMaxOpen || depth >= max_depth) return extent;
    Name inner;
    const bool closed = scan.start_tag(inner, {}, nullptr);
    if (!scan.ok()) return verdict(scan);
    if (!closed) open[depth++] = raw(inner);
  }
  extent.verdict = ElementExtent::Verdict::Passable;
  extent.bytes = scan.at();
  extent.lines = scan.lines();
  return extent;
}

}  // namespace hakohige

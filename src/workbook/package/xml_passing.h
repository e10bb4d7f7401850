#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace hakohige {

// The prefixes in scope where an element would be passed over, with their
// namespace URIs: a name with any other prefix would be an error.
struct XmlPrefix {
  std::string_view prefix;
  std::string_view uri;
};

// What one look at the bytes of an element tells: whether the parser may
// pass over it unparsed, and what it would have had to read of it.
struct ElementExtent {
  enum class Verdict {
    Passable,   // a complete, plain element: `bytes` long
    Unsure,     // anything else; the parser must read it
    Truncated,  // the element may go on past the bytes at hand
  };
  Verdict verdict = Verdict::Unsure;
  std::size_t bytes = 0;
  std::size_t lines = 0;                    // line ends in it, as the parser counts them
  std::optional<std::string_view> attribute;  // the value asked for, as written
};

// What a plain element tells a handler, in document order: the names and
// texts are views of the bytes measured.
struct PlainEvent {
  enum class Kind : std::uint8_t { Start, End, Text };
  Kind kind;
  bool prefixed = false;              // of a start or end: its name has a prefix, bound to `uri`
  std::string_view text;              // the local name, or the characters
  std::string_view uri;
  std::uint32_t first_attribute = 0;  // of a start, in PlainElement::attributes
  std::uint32_t attributes = 0;
};
struct PlainAttribute {
  std::string_view uri;  // empty without a prefix
  std::string_view local;
  std::string_view value;
};

// The prefixes a document's elements used last, kept by the caller from one
// element to the next (views into the prefixes handed over, which the
// caller empties whenever those change): a row's cells use a few of the
// document's many prefixes over and over.
struct RecentPrefixes {
  static constexpr std::size_t kSize = 4;
  const XmlPrefix* prefixes[kSize] = {};
  std::size_t next = 0;  // the one to replace
  void clear() { *this = {}; }
};

// Room for the events of a cell or a row; an element with more is still
// measured, but not recorded whole.
struct PlainElement {
  static constexpr std::size_t kMaxEvents = 256;
  static constexpr std::size_t kMaxAttributes = 256;
  PlainEvent events[kMaxEvents];
  PlainAttribute attributes[kMaxAttributes];
  std::uint32_t event_count = 0;
  std::uint32_t attribute_count = 0;
  bool whole = true;  // every event is here
  std::span<const PlainEvent> recorded() const { return {events, event_count}; }
};

// Measures the element whose start tag opens `text` ("<qname ..."). Only
// plain markup is passable: ASCII names with bound prefixes, attributes
// without references or control characters, text without references, no
// comment, CDATA, processing instruction or namespace declaration, and
// none of the `heeded` local names, the tags nested no deeper than
// `max_depth`. For any of it the parser would raise no error and report
// nothing but start, end and text events, so passing over it changes
// nothing but what a handler would have ignored.
// With `events`, a passable element's events are recorded there as the
// parser would report them (all of them when `whole` stays true); a
// carriage return in its text, which the parser would turn into a line
// feed, then makes it unsure.
ElementExtent measure_element(std::string_view text, std::string_view qname, std::string_view attribute,
                              std::span<const XmlPrefix> prefixes, std::span<const std::string_view> heeded,
                              int max_depth, PlainElement* events = nullptr, RecentPrefixes* recent = nullptr);

}  // namespace hakohige

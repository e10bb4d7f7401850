#include "workbook/xlsx/plain_cell.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace hakohige {

namespace {

// Bytes that plain text, a plain value or a name may hold.
enum : std::uint8_t { kText = 1, kValue = 2, kName = 4, kNameStart = 8 };
constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0x20; c < 0x7f; ++c) t[c] = kText | kValue;
  t['\t'] = kText;  // a tab in a value would become a space
  // '<' ends either; '&' begins a reference; "]]>" may not stand in text.
  for (const char c : {'<', '&', ']'}) t[static_cast<unsigned char>(c)] &= static_cast<std::uint8_t>(~kText);
  for (const char c : {'<', '&', '"', '\''}) t[static_cast<unsigned char>(c)] &= static_cast<std::uint8_t>(~kValue);
  for (int c = 'a'; c <= 'z'; ++c) t[c] |= kName | kNameStart;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] |= kName | kNameStart;
  t['_'] |= kName | kNameStart;
  for (int c = '0'; c <= '9'; ++c) t[c] |= kName;
  t['-'] |= kName;
  t['.'] |= kName;
  return t;
}();

constexpr std::size_t kMaxAttributes = 8;

// Names of a letter or two: compared inline.
bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

  std::size_t at() const { return static_cast<std::size_t>(at_ - begin_); }

  // Consumes `s` when the bytes go on with it: of a size known here, so
  // that the comparison is a few instructions, not a call.
  template <std::size_t N>
  bool take(const char (&s)[N]) {
    constexpr std::size_t size = N - 1;
    if (static_cast<std::size_t>(end_ - at_) < size || std::memcmp(at_, s, size) != 0) return false;
    at_ += size;
    return true;
  }
  bool starts(char a, char b) const { return end_ - at_ >= 2 && at_[0] == a && at_[1] == b; }

  // The attributes after a start tag's name, up to and including '>' or
  // "/>": false when not plain; `closed` when the element closes itself.
  bool attributes(bool& closed, std::optional<std::string_view>* r, std::optional<std::string_view>* t) {
    std::string_view seen[kMaxAttributes];
    std::size_t count = 0;
    for (;;) {
      if (at_ == end_) return false;
      if (*at_ == '>') {
        ++at_;
        closed = false;
        return true;
      }
      if (*at_ == '/') {
        if (!take("/>")) return false;
        closed = true;
        return true;
      }
      if (*at_ != ' ') return false;
      while (at_ != end_ && *at_ == ' ') ++at_;
      if (at_ == end_) return false;
      if (*at_ == '>' || *at_ == '/') continue;
      if ((class_of(*at_) & kNameStart) == 0 || count == kMaxAttributes) return false;
      const char* const from = at_;
      while (at_ != end_ && (class_of(*at_) & kName) != 0) ++at_;
      const std::string_view name(from, static_cast<std::size_t>(at_ - from));
      // A prefix, or a name reserved for declarations and the like.
      if (at_ == end_ || *at_ != '=' || (name.size() >= 3 && std::memcmp(from, "xml", 3) == 0)) return false;
      for (std::size_t i = 0; i < count; ++i) {
        if (same(seen[i], name)) return false;
      }
      seen[count++] = name;
      ++at_;
      if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return false;
      const char quote = *at_++;
      const char* const value_from = at_;
      while (at_ != end_ && (class_of(*at_) & kValue) != 0) ++at_;
      if (at_ == end_ || *at_ != quote) return false;
      const std::string_view value(value_from, static_cast<std::size_t>(at_ - value_from));
      ++at_;
      if (name.size() == 1 && r != nullptr && name[0] == 'r') *r = value;
      if (name.size() == 1 && t != nullptr && name[0] == 't') *t = value;
    }
  }

  // Text up to the end tag `close` ("</v>"), which is consumed.
  template <std::size_t N>
  bool text_until(const char (&close)[N], std::string_view& text) {
    const char* const from = at_;
    while (at_ != end_ && (class_of(*at_) & kText) != 0) ++at_;
    text = {from, static_cast<std::size_t>(at_ - from)};
    return take(close);
  }

 private:
  static std::uint8_t class_of(char c) { return kClasses[static_cast<unsigned char>(c)]; }

  const char* begin_;
  const char* at_;
  const char* end_;
};

// The start tag of <v>, without attributes: "<v>" or "<v/>".
bool value_start(Cursor& cursor, bool& closed) {
  if (!cursor.take("<v")) return false;
  if (cursor.take(">")) {
    closed = false;
    return true;
  }
  if (cursor.take("/>")) {
    closed = true;
    return true;
  }
  return false;
}

}  // namespace

PlainCell read_plain_cell(std::string_view text, int max_depth) {
  PlainCell cell;
  Cursor cursor(text);
  bool closed = false;
  if (max_depth < 1 || !cursor.take("<c") || !cursor.attributes(closed, &cell.r, &cell.t)) return {};
  if (!closed) {
    // "<f", then attributes or the end of its start tag.
    if (cursor.take("<f")) {
      bool formula_closed = false;
      if (max_depth < 2 || !cursor.attributes(formula_closed, nullptr, nullptr)) return {};
      if (!formula_closed && !cursor.text_until("</f>", cell.formula)) return {};
      cell.has_formula = true;
    }
    bool child_closed = false;
    if (cursor.starts('<', 'v')) {
      if (max_depth < 2 || !value_start(cursor, child_closed)) return {};
      if (!child_closed && !cursor.text_until("</v>", cell.value)) return {};
      cell.has_value = true;
    } else if (cursor.starts('<', 'i')) {
      if (max_depth < 3 || !cursor.take("<is><t")) return {};
      if (cursor.take(">")) {
        if (!cursor.text_until("</t>", cell.inline_text)) return {};
      } else if (!cursor.take("/>")) {
        return {};
      }
      if (!cursor.take("</is>")) return {};
      cell.has_inline = true;
    }
    if (!cursor.take("</c>")) return {};
  }
  cell.bytes = cursor.at();
  return cell;
}

}  // namespace hakohige

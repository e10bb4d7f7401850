#include "workbook/paste/html_table.h"

#include <algorithm>
#include <charconv>

#include "core/double_text.h"
#include "core/utf8.h"
#include "workbook/cell_reference.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// A colspan or rowspan beyond this is a hostile one; real tables span a
// few columns or rows.
constexpr int kLongestSpan = 1000;

// The columns whose place a merged cell above can shift, far more than the
// series a paste reads; further right, a cell keeps its place, so that a
// hostile table cannot make every row cost a thousand marks.
constexpr int kCoveredColumns = 64;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_';
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A span attribute: 1 to kLongestSpan, 1 when unreadable.
int span_of(std::string_view text) {
  int span = 1;
  const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), span);
  if (parsed.ec == std::errc::result_out_of_range) span = kLongestSpan;
  return std::clamp(span, 1, kLongestSpan);
}

// A number as a spreadsheet writes it into an attribute: a decimal in the
// C locale, perhaps with an exponent.
bool is_written_number(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return false;
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  return read_double(digits).has_value();
}

bool starts_with_lower(std::string_view text, std::size_t at, std::string_view lower_prefix) {
  if (text.size() - std::min(at, text.size()) < lower_prefix.size()) return false;
  for (std::size_t i = 0; i < lower_prefix.size(); ++i) {
    if (lower(text[at + i]) != lower_prefix[i]) return false;
  }
  return true;
}

// Tags after which a browser starts a new line within a cell.
bool breaks_line(std::string_view name) {
  return name == "br" || name == "p" || name == "div" || name == "li" || name == "tr" || name == "td" || name == "th";
}

}  // namespace

const TextField* HtmlTable::next() {
  has_ready_ = false;
  while (!done_ && !has_ready_) {
    if (pos_ >= html_.size()) {
      end_cell();
      done_ = true;
      break;
    }
    const char c = html_[pos_];
    if (c == '<') {
      Tag tag;
      if (read_tag(tag)) {
        on_tag(tag);
        continue;
      }
    } else if (c == '&' && in_cell_) {
      append_reference();
      continue;
    }
    ++pos_;
    on_text(c);
  }
  return has_ready_ ? &ready_ : nullptr;
}

bool HtmlTable::read_tag(Tag& tag) {
  if (starts_with_lower(html_, pos_, "<!--")) {
    const std::size_t end = html_.find("-->", pos_ + 4);
    pos_ = end == std::string_view::npos ? html_.size() : end + 3;
    return true;
  }
  std::size_t at = pos_ + 1;
  if (at < html_.size() && (html_[at] == '!' || html_[at] == '?')) {
    const std::size_t end = html_.find('>', at);
    pos_ = end == std::string_view::npos ? html_.size() : end + 1;
    return true;
  }
  if (at < html_.size() && html_[at] == '/') {
    tag.closing = true;
    ++at;
  }
  while (at < html_.size() && is_name_char(html_[at])) tag.name += lower(html_[at++]);
  if (tag.name.empty()) return false;  // "a < b"
  // The attributes, of which only the spans and the values count.
  while (at < html_.size() && html_[at] != '>') {
    if (is_blank(html_[at]) || html_[at] == '/') {
      ++at;
      continue;
    }
    std::string name;
    while (at < html_.size() && !is_blank(html_[at]) && html_[at] != '=' && html_[at] != '>' && html_[at] != '/') {
      name += lower(html_[at++]);
      if (name.size() > 16) name.resize(16);  // only short names matter
    }
    while (at < html_.size() && is_blank(html_[at])) ++at;
    if (at >= html_.size() || html_[at] != '=') continue;  // a bare x:num: the text shown is the number
    ++at;
    while (at < html_.size() && is_blank(html_[at])) ++at;
    std::size_t from = at, to = at;
    if (at < html_.size() && (html_[at] == '"' || html_[at] == '\'')) {
      const std::size_t end = html_.find(html_[at], at + 1);
      from = at + 1;
      to = end == std::string_view::npos ? html_.size() : end;
      at = std::min(to + 1, html_.size());
    } else {
      while (at < html_.size() && !is_blank(html_[at]) && html_[at] != '>') ++at;
      to = at;
    }
    const std::string_view value = html_.substr(from, to - from);
    if (name == "colspan") {
      tag.colspan = span_of(value);
    } else if (name == "rowspan") {
      tag.rowspan = span_of(value);
    } else if ((name == "sdval" || name == "x:num") && is_written_number(value)) {
      tag.value = value;
    }
  }
  pos_ = std::min(at + 1, html_.size());
  return true;
}

void HtmlTable::on_tag(const Tag& tag) {
  if (tag.name.empty()) return;
  if (!tag.closing && (tag.name == "script" || tag.name == "style" || tag.name == "title")) {
    skip_raw_text(tag.name);
    return;
  }
  if (tag.name == "table") {
    if (!tag.closing) {
      if (++depth_ > 1) pending_blank_ = true;
    } else if (depth_ > 1) {
      --depth_;
      pending_blank_ = true;
    } else if (depth_ == 1) {
      end_cell();
      done_ = true;
    }
    return;
  }
  if (depth_ == 0) return;
  if (depth_ > 1 || (!in_cell_ && tag.name != "tr" && tag.name != "td" && tag.name != "th")) {
    if (breaks_line(tag.name)) pending_blank_ = true;
    return;
  }
  if (tag.name == "tr") {
    end_cell();
    if (!tag.closing) {
      ++row_;
      next_column_ = 1;
    }
  } else if (tag.name == "td" || tag.name == "th") {
    end_cell();
    if (!tag.closing) start_cell(tag);
  } else if (breaks_line(tag.name)) {
    pending_blank_ = true;
  }
}

// Past the content of <script> or <style> and its end tag.
void HtmlTable::skip_raw_text(std::string_view name) {
  for (std::size_t at = html_.find("</", pos_); at != std::string_view::npos; at = html_.find("</", at + 2)) {
    if (starts_with_lower(html_, at + 2, name)) {
      const std::size_t end = html_.find('>', at);
      pos_ = end == std::string_view::npos ? html_.size() : end + 1;
      return;
    }
  }
  pos_ = html_.size();
}

void HtmlTable::on_text(char c) {
  if (!in_cell_) return;
  // Blanks collapse to one between words; a no-break space (U+00A0) counts as one.
  if (is_blank(c)) {
    pending_blank_ = true;
    return;
  }
  if (c == '\xC2' && pos_ < html_.size() && html_[pos_] == '\xA0') {
    ++pos_;
    pending_blank_ = true;
    return;
  }
  append(std::string_view(&c, 1));
}

void HtmlTable::append(std::string_view text) {
  if (pending_blank_ && !field_.bytes.empty()) field_.bytes += ' ';
  pending_blank_ = false;
  field_.bytes += text;
  if (field_.bytes.size() > limits_.max_string_bytes) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .detail(std::to_string(field_.row) + " 行 " + std::to_string(field_.column) + " 列目の文字列が " +
                byte_size_text(limits_.max_string_bytes) + " を超えます");
  }
}

// &amp; &lt; &gt; &quot; &apos; &nbsp; and &#…; / &#x…; — the references a
// copied table uses; any other '&' stands for itself.
void HtmlTable::append_reference() {
  // A reference is short: the ';' is looked for only that far, so that a
  // run of bare '&' stays linear.
  constexpr std::size_t kLongestReference = 10;
  const std::size_t semicolon = html_.substr(pos_, kLongestReference + 1).find(';');
  const std::size_t end = semicolon == std::string_view::npos ? semicolon : pos_ + semicolon;
  const std::string_view name =
      end == std::string_view::npos ? std::string_view() : html_.substr(pos_ + 1, end - pos_ - 1);
  std::string decoded;
  bool blank = false;
  if (name == "amp") decoded = "&";
  else if (name == "lt") decoded = "<";
  else if (name == "gt") decoded = ">";
  else if (name == "quot") decoded = "\"";
  else if (name == "apos") decoded = "'";
  else if (name == "nbsp") blank = true;
  else if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (ec == std::errc() && stop == digits.data() + digits.size() && !digits.empty()) {
      if (code == 0xA0 || code == ' ' || code == '\t' || code == '\n' || code == '\r') blank = true;
      else append_utf8(decoded, code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? 0xFFFD : code);
    }
  }
  if (decoded.empty() && !blank) {
    ++pos_;
    append("&");
    return;
  }
  pos_ = end + 1;
  if (blank) pending_blank_ = true;
  else append(decoded);
}

int HtmlTable::free_column(int column) const {
  while (column <= static_cast<int>(covered_until_.size()) && covered_until_[static_cast<std::size_t>(column - 1)] >= row_) {
    ++column;
  }
  return column;
}

void HtmlTable::start_cell(const Tag& tag) {
  if (row_ == 0) row_ = 1;  // a cell before any <tr> opens the first row
  in_cell_ = true;
  pending_blank_ = false;
  next_column_ = std::min(free_column(next_column_), kMaxColumn + 1);
  field_.row = row_;
  field_.column = next_column_;
  field_.bytes.clear();
  span_ = tag.colspan;
  value_ = tag.value;
  if (tag.rowspan > 1) {
    const int last = std::min(next_column_ + span_ - 1, kCoveredColumns);
    if (static_cast<int>(covered_until_.size()) < last) covered_until_.resize(static_cast<std::size_t>(last), 0);
    for (int c = next_column_; c <= last; ++c) covered_until_[static_cast<std::size_t>(c - 1)] = row_ + tag.rowspan - 1;
  }
}

void HtmlTable::end_cell() {
  if (!in_cell_) return;
  in_cell_ = false;
  ready_ = field_;
  if (!value_.empty()) ready_.bytes = value_;
  has_ready_ = true;
  next_column_ = std::min(next_column_ + span_, kMaxColumn + 1);
}

}  // namespace hakohige

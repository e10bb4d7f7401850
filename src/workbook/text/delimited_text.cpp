#include "workbook/text/delimited_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "workbook/cell_reference.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

constexpr std::size_t kChunkBytes = 64u << 10;
constexpr std::int32_t kEnd = TextUnits::kEnd;

}  // namespace

TextUnits::TextUnits(ByteSource& source, std::uint64_t start, UnitWidth width, const ReadLimits& limits)
    : source_(source), offset_(start), width_(width), budget_(limits.max_scanned_text_bytes),
      budget_end_(start + limits.max_scanned_text_bytes) {}

bool TextUnits::fill() {
  if (offset_ >= source_.size()) return false;
  if (offset_ >= budget_end_) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("読み込む範囲が " + byte_size_text(budget_) + " を超えます");
  }
  // Keeps the unit read last, for append_last(), and a byte left over from
  // an odd chunk end of a UTF-16 text.
  const std::size_t keep_from = at_ >= 2 ? at_ - 2 : 0;
  chunk_.erase(0, keep_from);
  at_ -= keep_from;
  const std::size_t kept = chunk_.size();
  chunk_.resize(kept + kChunkBytes);
  const std::size_t n = source_.read_at(
      offset_, {chunk_.data() + kept, static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes, budget_end_ - offset_))});
  offset_ += n;
  chunk_.resize(kept + n);
  return n > 0;
}

std::int32_t TextUnits::peek_slowly() {
  const std::size_t width = width_ == UnitWidth::Byte ? 1 : 2;
  while (chunk_.size() - at_ < width) {
    if (!fill()) return kEnd;  // an odd byte at the end of a UTF-16 text is dropped
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(chunk_[at_ + i]); };
  switch (width_) {
    case UnitWidth::Byte: return byte(0);
    case UnitWidth::Utf16Le: return byte(0) | byte(1) << 8;
    case UnitWidth::Utf16Be: return byte(0) << 8 | byte(1);
  }
  return kEnd;
}

DelimitedText::DelimitedText(TextUnits& units, char delimiter, int kept_columns, bool count_beyond,
                             const ReadLimits& limits)
    : units_(units), delimiter_(delimiter), kept_columns_(kept_columns), count_beyond_(count_beyond), limits_(limits) {}

void DelimitedText::append() {
  if (!keep_) {
    if (field_.bytes.empty()) units_.append_last(field_.bytes);
    return;
  }
  units_.append_last(field_.bytes);
  if (field_.bytes.size() > limits_.max_string_bytes) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .detail("セル " + cell_name(field_.row, field_.column) + " の文字列が " + byte_size_text(limits_.max_string_bytes) +
                " を超えます");
  }
}

void DelimitedText::end_record(std::int32_t unit) {
  if (unit == '\r' && units_.peek() == '\n') units_.next();
  if (unit == kEnd || row_ == kMaxRow) done_ = true;  // no row beyond the widest sheet
  ++row_;
  column_ = 1;
}

// Past the fields nobody asked for, minding only where quotes start and end.
void DelimitedText::skip_rest_of_record() {
  bool field_start = true, quoted = false;
  for (;;) {
    const std::int32_t unit = units_.next();
    if (quoted) {
      if (unit == kEnd) break;  // unclosed in a column not read: the text just ends
      if (unit == '"') quoted = units_.peek() == '"' ? (units_.next(), true) : false;
      continue;
    }
    if (unit == '"' && field_start) {
      quoted = true;
      continue;
    }
    field_start = unit == delimiter_;
    if (unit == '\r' || unit == '\n' || unit == kEnd) {
      end_record(unit);
      return;
    }
  }
  end_record(kEnd);
}

const TextField* DelimitedText::next() {
  if (!count_beyond_) {
    while (!done_ && column_ > kept_columns_) skip_rest_of_record();
  }
  if (done_) return nullptr;
  field_.row = row_;
  field_.column = column_;
  field_.bytes.clear();
  field_.ends_record = false;
  keep_ = column_ <= kept_columns_;

  std::int32_t unit = units_.next();
  if (unit == kEnd) {
    done_ = true;
    if (column_ == 1) return nullptr;  // after the last line break
    field_.ends_record = true;         // the empty last field of "a,"
    return &field_;
  }
  if (unit == '"') {
    for (;;) {
      unit = units_.next();
      if (unit == kEnd) {
        throw WorkbookError(WorkbookError::Kind::BadCell)
            .cell(cell_name(field_.row, field_.column))
            .detail("引用符「\"」が閉じられていません");
      }
      if (unit == '"') {
        if (units_.peek() != '"') break;
        units_.next();
      }
      append();
    }
    unit = units_.next();
  }
  for (;; unit = units_.next()) {
    if (unit == delimiter_) {
      // A row keeps counting columns past the widest sheet, without overflow.
      column_ = std::min(column_ + 1, kMaxColumn + 1);
      return &field_;
    }
    if (unit == '\r' || unit == '\n' || unit == kEnd) {
      end_record(unit);
      field_.ends_record = true;
      return &field_;
    }
    append();
  }
}

char detect_delimiter(TextUnits& units, char preferred) {
  constexpr std::array<char, 3> kCandidates = {'\t', ',', ';'};
  constexpr std::size_t kLines = 20;
  constexpr std::size_t kSampleUnits = 64u << 10;
  std::vector<std::array<int, 3>> lines(1);
  bool quoted = false;
  bool complete = false;  // the last line ended before the sample did
  for (std::size_t n = 0; n < kSampleUnits && lines.size() <= kLines; ++n) {
    const std::int32_t unit = units.next();
    if (unit == kEnd) {
      complete = true;
      break;
    }
    if (unit == '"') quoted = !quoted;
    if (quoted) continue;
    if (unit == '\n' || unit == '\r') {
      if (unit == '\r' && units.peek() == '\n') units.next();
      lines.push_back({});
      continue;
    }
    for (std::size_t c = 0; c < kCandidates.size(); ++c) lines.back()[c] += unit == kCandidates[c];
  }
  if (!complete && lines.size() > 1) lines.pop_back();  // cut by the sample's end

  char best = preferred;
  std::size_t best_score = 0;
  for (std::size_t c = 0; c < kCandidates.size(); ++c) {
    const int first = lines.front()[c];
    if (first == 0) continue;
    const std::size_t score =
        static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l[c] == first; }));
    if (score > best_score || (score == best_score && kCandidates[c] == preferred)) {
      best = kCandidates[c];
      best_score = score;
    }
  }
  return best;
}

}  // namespace hakohige

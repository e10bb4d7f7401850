#include "workbook/xls/xls_strings.h"

#include "core/utf8.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

WorkbookError damaged(const std::string& what) {
  return WorkbookError(WorkbookError::Kind::DamagedPart).part("Workbook").detail(what);
}

// Record data that goes on in CONTINUE records. Between records the bytes
// simply go on, except inside the characters of a string: there the next
// record begins with a new flags byte for the characters that follow.
class ContinuedData {
 public:
  ContinuedData(const BiffRecord& first, BiffRecords& more, std::size_t start, const char* what)
      : data_(first.data), more_(more), at_(start), what_(what) {}

  std::uint32_t u8() { return static_cast<unsigned char>(byte()); }
  std::uint32_t u16() { return u8() | u8() << 8; }
  std::uint32_t u32() { return u16() | u16() << 16; }

  void skip(std::uint64_t n) {
    while (n > 0) {
      if (at_ == data_.size()) next_record();
      const std::uint64_t step = std::min<std::uint64_t>(n, data_.size() - at_);
      at_ += static_cast<std::size_t>(step);
      n -= step;
    }
  }

  // `count` characters, two bytes each when `wide`; kept in `out` unless
  // it is null.
  void characters(std::uint32_t count, bool wide, std::string* out) {
    std::string ignored;
    Utf16ToUtf8 units(out != nullptr ? *out : ignored);
    for (std::uint32_t i = 0; i < count; ++i) {
      if (at_ == data_.size()) {
        next_record();
        wide = (u8() & 0x01) != 0;
      }
      const std::uint32_t unit = wide ? u16() : u8();
      if (out != nullptr) units.push(static_cast<char16_t>(unit));
    }
  }

 private:
  char byte() {
    if (at_ == data_.size()) next_record();
    return data_[at_++];
  }
  void next_record() {
    if (more_.peek_type() != biff::kContinue) throw damaged(std::string(what_) + "が途中で終わっています");
    data_ = more_.next()->data;
    at_ = 0;
  }

  std::string data_;
  BiffRecords& more_;
  std::size_t at_;
  const char* what_;
};

std::optional<std::string> string_at(const BiffData& data, std::size_t count, std::uint8_t flags, std::size_t from) {
  const bool wide = (flags & 0x01) != 0;
  if (!data.has(from, count * (wide ? 2 : 1))) return std::nullopt;
  std::string out;
  Utf16ToUtf8 units(out);
  for (std::size_t i = 0; i < count; ++i) units.push(static_cast<char16_t>(wide ? data.u16(from + 2 * i) : data.u8(from + i)));
  units.flush();
  return out;
}

}  // namespace

std::optional<std::string> short_string(const BiffData& data, std::size_t at) {
  if (!data.has(at, 2)) return std::nullopt;
  return string_at(data, data.u8(at), data.u8(at + 1), at + 2);
}

std::optional<std::string> unicode_string(const BiffData& data, std::size_t at) {
  if (!data.has(at, 3)) return std::nullopt;
  return string_at(data, data.u16(at), data.u8(at + 2), at + 3);
}

std::string string_record(const BiffRecord& first, BiffRecords& more) {
  ContinuedData data(first, more, 0, "数式の文字列");
  const std::uint32_t count = data.u16();
  const bool wide = (data.u8() & 0x01) != 0;
  std::string out;
  data.characters(count, wide, &out);
  return out;
}

// XLUnicodeRichExtendedString (MS-XLS 2.5.293): count, flags (0x01 wide,
// 0x04 phonetic data follows, 0x08 formatting runs follow), the run count
// and the phonetic size when flagged, the characters, then the runs (4
// bytes each) and the phonetic data, which hold no characters of the cell.
std::unordered_map<std::uint32_t, SharedText> shared_strings(const BiffRecord& sst, BiffRecords& more,
                                                             const std::set<std::uint32_t>& wanted,
                                                             const ReadLimits& limits, TextBudget& budget) {
  std::unordered_map<std::uint32_t, SharedText> strings;
  if (wanted.empty()) return strings;
  ContinuedData data(sst, more, 0, "共有文字列表（SST）");
  data.skip(4);  // cstTotal
  const std::uint32_t unique = data.u32();
  if (unique > limits.max_shared_strings) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .part("Workbook")
        .detail("共有文字列の数が上限 " + std::to_string(limits.max_shared_strings) + " を超えます");
  }
  const std::uint32_t last = std::min(*wanted.rbegin(), unique == 0 ? 0 : unique - 1);
  for (std::uint32_t index = 0; index <= last && index < unique; ++index) {
    const std::uint32_t count = data.u16();
    const std::uint32_t flags = data.u8();
    const std::uint32_t runs = (flags & 0x08) != 0 ? data.u16() : 0;
    const std::uint32_t phonetic = (flags & 0x04) != 0 ? data.u32() : 0;
    const bool keep = wanted.contains(index);
    std::string text;
    data.characters(count, (flags & 0x01) != 0, keep ? &text : nullptr);
    data.skip(std::uint64_t{runs} * 4 + phonetic);
    if (!keep) continue;
    if (!budget.take(text.size())) throw budget.exceeded().part("Workbook");
    strings.emplace(index, std::move(text));
  }
  return strings;
}

}  // namespace hakohige

/*
 * Turns a byte stream into BIFF records, one after another, through a read-ahead buffer. Taking a
 * record moves the position past it, while peeking leaves the position alone, so a caller can test
 * for a continuation first. The record handed out is a single reused object, so its contents last
 * only until the next one is taken.
 */
#include "workbook/xls/biff_records.h"

#include <algorithm>
#include <cstring>

#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

constexpr std::size_t kBufferBytes = 64u << 10;
// BIFF8 records hold at most 8224 bytes of data (MS-XLS 2.1.4).
constexpr std::size_t kMaxRecordBytes = 8224;

}  // namespace

double BiffData::f64(std::size_t at) const {
  std::uint64_t bits = 0;
  // The highest byte is shifted in first, which makes the result independent of the machine's byte
  // order.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | u8(at + static_cast<std::size_t>(i));
  return double_of_bits(bits);
}

double double_of_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::size_t BiffRecords::read(std::uint64_t offset, char* out, std::size_t n) {
  // A miss refills from offset on, so that small reads in sequence share one stream read. After a
  // refill near the end of the stream the buffer is shorter, and got falls below n.
  if (offset < buffer_offset_ || offset + n > buffer_offset_ + buffer_.size()) {
    buffer_.resize(std::max(kBufferBytes, n));
    buffer_.resize(stream_.read_at(offset, buffer_));
    buffer_offset_ = offset;
  }
  const std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(n, buffer_offset_ + buffer_.size() - offset));
  std::memcpy(out, buffer_.data() + (offset - buffer_offset_), got);
  return got;
}

std::uint16_t BiffRecords::peek_type() {
  char header[2];
  if (at_ + 4 > stream_.size() || read(at_, header, 2) < 2) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(header[0]) | static_cast<unsigned char>(header[1]) << 8);
}

const BiffRecord* BiffRecords::next() {
  if (at_ >= stream_.size()) return nullptr;
  char header[4];
  const auto damaged = [&](const char* what) {
    return WorkbookError(WorkbookError::Kind::DamagedPart)
        .part("Workbook")
        .detail(std::string(what) + "、" + std::to_string(at_) + " バイト目");
  };
  if (read(at_, header, 4) < 4) throw damaged("レコードが途中で切れています");
  const auto byte = [&](int i) { return static_cast<unsigned char>(header[i]); };
  const std::size_t length = byte(2) | byte(3) << 8;
  if (length > kMaxRecordBytes) throw damaged("レコードの長さが上限を超えています");
  if (at_ + 4 + length > stream_.size()) throw damaged("レコードが途中で切れています");
  record_.type = static_cast<std::uint16_t>(byte(0) | byte(1) << 8);
  record_.offset = at_;
  record_.data.resize(length);
  if (read(at_ + 4, record_.data.data(), length) < length) throw damaged("レコードが途中で切れています");
  // Moves only after the whole record was read, so the errors above report the offset of the
  // damaged record's header.
  at_ += 4 + length;
  return &record_;
}

}  // namespace hakohige

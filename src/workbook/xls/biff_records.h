#pragma once

#include <cstdint>
#include <string>

#include "workbook/package/compound_file.h"

namespace hakohige {

// BIFF8 record types read (MS-XLS 2.3).
namespace biff {
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kBof = 0x0809;
}  // namespace biff

struct BiffRecord {
  std::uint16_t type = 0;
  std::string data;
  std::uint64_t offset = 0;  // of its header in the stream
};

// The records of a workbook stream from an offset on: a 4-byte header
// (type, length), then the data. A record that runs past the end of the
// stream is damage, not an end.
class BiffRecords {
 public:
  BiffRecords(const CompoundStream& stream, std::uint64_t start) : stream_(stream), at_(start) {}

  // The next record, or nullptr at the end of the stream. Throws
  // WorkbookError (DamagedPart).
  const BiffRecord* next();
  // The type of the record next() would give, or 0 at the end.
  std::uint16_t peek_type();

 private:
  std::size_t read(std::uint64_t offset, char* out, std::size_t n);

  const CompoundStream& stream_;
  std::uint64_t at_;
  BiffRecord record_;
  std::string buffer_;  // stream bytes from buffer_offset_ on
  std::uint64_t buffer_offset_ = 0;
};

// Little-endian fields of record data, checked against its length.
class BiffData {
 public:
  explicit BiffData(const std::string& data) : data_(data) {}
  std::size_t size() const { return data_.size(); }
  bool has(std::size_t at, std::size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
  std::uint8_t u8(std::size_t at) const { return static_cast<std::uint8_t>(data_[at]); }
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(u8(at) | u8(at + 1) << 8); }
  std::uint32_t u32(std::size_t at) const { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; }
  double f64(std::size_t at) const;

 private:
  const std::string& data_;
};

// The double of an IEEE 754 bit pattern (std::bit_cast, which the browser
// edition's C++ library lacks).
double double_of_bits(std::uint64_t bits);

}  // namespace hakohige

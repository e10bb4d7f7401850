#include "workbook/package/file_signature.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

constexpr std::array<unsigned char, 8> kCompoundMagic = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Directory entries of a compound file (MS-CFB 2.6) are 128 bytes on
// 128-byte boundaries: the name in UTF-16LE, then its byte length with the
// terminator at offset 64, then the object type (2 = stream) at 66. Scanning
// every boundary finds them without following the allocation tables, which
// a damaged file may not have.
bool scan_for_stream(std::string_view bytes, std::uint64_t first_offset, std::u16string_view name) {
  const std::size_t name_bytes = (name.size() + 1) * 2;
  for (std::size_t at = first_offset < 512 ? 512 - first_offset : 0; at + 128 <= bytes.size(); at += 128) {
    const auto* entry = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    if (entry[64] + 256u * entry[65] != name_bytes || entry[66] != 2) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      same = entry[2 * i] + 256u * entry[2 * i + 1] == name[i];
    }
    if (same) return true;
  }
  return false;
}

// Only the message depends on the scan, so of a big compound file only the
// first and the last 4 MiB are scanned.
constexpr std::uint64_t kScanBytes = 4u << 20;

bool has_stream(ByteSource& source, std::u16string_view name) {
  const std::uint64_t size = source.size();
  const std::uint64_t tail = size <= 2 * kScanBytes ? kScanBytes : (size - kScanBytes) / 128 * 128;
  for (const std::uint64_t offset : {std::uint64_t{0}, tail}) {
    if (offset >= size) break;
    std::string bytes(std::min(size - offset, kScanBytes), '\0');
    bytes.resize(source.read_at(offset, bytes));
    if (scan_for_stream(bytes, offset, name)) return true;
  }
  return false;
}

}  // namespace

bool is_compound_file(ByteSource& source) {
  std::array<char, 8> head{};
  return source.read_at(0, head) == head.size() && std::memcmp(head.data(), kCompoundMagic.data(), head.size()) == 0;
}

bool check_signature(ByteSource& source) {
  if (source.size() == 0) throw WorkbookError(WorkbookError::Kind::EmptyFile);
  if (is_compound_file(source)) {
    // Office keeps a password-protected workbook as a compound file with
    // the encrypted package in a stream of this name (MS-OFFCRYPTO 2.3.4).
    if (has_stream(source, u"EncryptedPackage")) throw WorkbookError(WorkbookError::Kind::Encrypted);
    throw WorkbookError(WorkbookError::Kind::LegacyWorkbook);
  }
  std::array<char, 2> head{};
  return source.read_at(0, head) == head.size() && head[0] == 'P' && head[1] == 'K';
}

}  // namespace hakohige

#include "workbook/package/archive.h"

#include <zlib.h>
#ifdef HAKOHIGE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>
#include <variant>

#include "workbook/package/part_name.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// libdeflate's CRC takes a third of zlib's time, which is a sixth of a
// wide sheet's read; the browser edition builds zlib alone.
std::uint32_t crc32_of(std::uint32_t crc, const char* data, std::size_t size) {
#ifdef HAKOHIGE_LIBDEFLATE
  return libdeflate_crc32(crc, data, size);
#else
  return static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(data), size));
#endif
}

// The records of the zip format (APPNOTE.TXT 4.3) read here, with the
// fixed length of each.
constexpr std::uint32_t kCentralMagic = 0x02014b50;
constexpr std::uint32_t kEndMagic = 0x06054b50;
constexpr std::uint32_t kEnd64Magic = 0x06064b50;
constexpr std::uint32_t kLocator64Magic = 0x07064b50;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLocator64Size = 20;
constexpr std::size_t kEnd64Size = 56;
constexpr std::size_t kMaxComment = 0xffff;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint16_t kUnicodeNameExtra = 0x7075;
constexpr std::uint16_t kEncrypted = 1u << 0;
constexpr std::uint16_t kUtf8Name = 1u << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::size_t kInputBytes = 16u << 10;

constexpr const char* kInconsistent = "zip の目録と中身が食い違っています";
constexpr const char* kCut = "データが途中で終わっています";

std::uint16_t u16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
std::uint32_t u32(const char* p) { return u16(p) | static_cast<std::uint32_t>(u16(p + 2)) << 16; }
std::uint64_t u64(const char* p) { return u32(p) | static_cast<std::uint64_t>(u32(p + 4)) << 32; }

WorkbookError damaged(std::string detail) {
  return WorkbookError(WorkbookError::Kind::DamagedArchive).detail(std::move(detail));
}

std::string too_large(std::uint64_t limit) { return "展開後の大きさが上限 " + byte_size_text(limit) + " を超えます"; }

// How a name not marked as UTF-8 was written: ASCII, UTF-8 by the look of
// its bytes, or else the code page of DOS (437), as zip tools did before
// UTF-8; told apart as libzip tells them, so that names match its.
enum class NameCoding { Ascii, Utf8, CodePage437 };
NameCoding coding_of(std::string_view raw) {
  NameCoding coding = NameCoding::Ascii;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const auto b = static_cast<unsigned char>(raw[i]);
    if ((b > 31 && b < 128) || b == '\r' || b == '\n' || b == '\t') continue;
    coding = NameCoding::Utf8;
    std::size_t follow = 0;
    if ((b & 0xe0) == 0xc0) {
      follow = 1;
    } else if ((b & 0xf0) == 0xe0) {
      follow = 2;
    } else if ((b & 0xf8) == 0xf0) {
      follow = 3;
    } else {
      return NameCoding::CodePage437;
    }
    if (i + follow >= raw.size()) return NameCoding::CodePage437;
    for (std::size_t j = 1; j <= follow; ++j) {
      if ((static_cast<unsigned char>(raw[i + j]) & 0xc0) != 0x80) return NameCoding::CodePage437;
    }
    i += follow;
  }
  return coding;
}

// Code page 437 with the pictures DOS showed for the control bytes.
constexpr std::array<std::uint16_t, 32> kCodePage437Low = {
    0x0000, 0x263a, 0x263b, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25d8, 0x25cb, 0x25d9,
    0x2642, 0x2640, 0x266a, 0x266b, 0x263c, 0x25ba, 0x25c4, 0x2195, 0x203c, 0x00b6, 0x00a7,
    0x25ac, 0x21a8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221f, 0x2194, 0x25b2, 0x25bc};
constexpr std::array<std::uint16_t, 128> kCodePage437High = {
    0x00c7, 0x00fc, 0x00e9, 0x00e2, 0x00e4, 0x00e0, 0x00e5, 0x00e7, 0x00ea, 0x00eb, 0x00e8, 0x00ef, 0x00ee,
    0x00ec, 0x00c4, 0x00c5, 0x00c9, 0x00e6, 0x00c6, 0x00f4, 0x00f6, 0x00f2, 0x00fb, 0x00f9, 0x00ff, 0x00d6,
    0x00dc, 0x00a2, 0x00a3, 0x00a5, 0x20a7, 0x0192, 0x00e1, 0x00ed, 0x00f3, 0x00fa, 0x00f1, 0x00d1, 0x00aa,
    0x00ba, 0x00bf, 0x2310, 0x00ac, 0x00bd, 0x00bc, 0x00a1, 0x00ab, 0x00bb, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255d, 0x255c, 0x255b, 0x2510, 0x2514,
    0x2534, 0x252c, 0x251c, 0x2500, 0x253c, 0x255e, 0x255f, 0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256c, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256b, 0x256a, 0x2518, 0x250c,
    0x2588, 0x2584, 0x258c, 0x2590, 0x2580, 0x03b1, 0x00df, 0x0393, 0x03c0, 0x03a3, 0x03c3, 0x00b5, 0x03c4,
    0x03a6, 0x0398, 0x03a9, 0x03b4, 0x221e, 0x03c6, 0x03b5, 0x2229, 0x2261, 0x00b1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00f7, 0x2248, 0x00b0, 0x2219, 0x00b7, 0x221a, 0x207f, 0x00b2, 0x25a0, 0x00a0};

std::string from_code_page_437(std::string_view raw) {
  std::string name;
  for (const char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    const std::uint16_t u = b < 0x20 ? kCodePage437Low[b] : b == 0x7f ? 0x2302 : b < 0x80 ? b : kCodePage437High[b - 0x80];
    if (u < 0x80) {
      name += static_cast<char>(u);
      continue;
    }
    if (u < 0x800) {
      name += static_cast<char>(0xc0 | u >> 6);
    } else {
      name += static_cast<char>(0xe0 | u >> 12);
      name += static_cast<char>(0x80 | (u >> 6 & 0x3f));
    }
    name += static_cast<char>(0x80 | (u & 0x3f));
  }
  return name;
}

// The value of the extra field `id` among `extra`, if there is one.
std::optional<std::string_view> extra_field(std::string_view extra, std::uint16_t id) {
  while (extra.size() >= 4) {
    const std::uint16_t field = u16(extra.data());
    const std::size_t size = u16(extra.data() + 2);
    if (extra.size() - 4 < size) return std::nullopt;
    if (field == id) return extra.substr(4, size);
    extra.remove_prefix(4 + size);
  }
  return std::nullopt;
}

// An entry's name in UTF-8, or nothing when it is marked as UTF-8 and is
// not; as libzip reads it, so that the names are the same. A name in the extra field for UTF-8 (0x7075) counts when it is
// UTF-8 and the CRC it carries is the written name's.
std::optional<std::string> entry_name(std::string_view written, std::string_view extra, std::uint16_t flags) {
  // A NUL inside a name is read as a space, before anything else.
  std::string spaced(written);
  std::replace(spaced.begin(), spaced.end(), '\0', ' ');
  const std::string_view raw = spaced;
  if (const std::optional<std::string_view> unicode = extra_field(extra, kUnicodeNameExtra);
      unicode && unicode->size() >= 5 && (*unicode)[0] == 1) {
    const std::string_view name = unicode->substr(5);
    const std::uint32_t crc = crc32_of(0, raw.data(), raw.size());
    if (u32(unicode->data() + 1) == crc && coding_of(name) != NameCoding::CodePage437) return std::string(name);
  }
  const NameCoding coding = coding_of(raw);
  if ((flags & kUtf8Name) != 0 && coding == NameCoding::CodePage437) return std::nullopt;
  if (coding == NameCoding::CodePage437) return from_code_page_437(raw);
  return std::string(raw);
}

// Exactly n bytes of the source at `offset`, or nothing when it ends first.
bool read_exactly(ByteSource& source, std::uint64_t offset, char* out, std::size_t n) {
  if (offset > source.size() || source.size() - offset < n) return false;
  return source.read_at(offset, {out, n}) == n;
}

}  // namespace

// The directory an end record at `end_offset` gives (`record` its 22
// bytes), or why it gives none: NotZip when it points at no directory.
std::variant<Archive::Directory, WorkbookError> Archive::directory_of(const char* record, std::uint64_t end_offset) {
  using Kind = WorkbookError::Kind;
  Directory d;
  const std::uint16_t this_disk = u16(record + 4);
  const std::uint16_t directory_disk = u16(record + 6);
  const std::uint16_t entries_here = u16(record + 8);
  d.entries = u16(record + 10);
  d.size = u32(record + 12);
  d.offset = u32(record + 16);
  d.end = end_offset;
  bool zip64 = false;
  if (d.end >= kLocator64Size) {
    char locator[kLocator64Size];
    if (!read_exactly(source_, d.end - kLocator64Size, locator, kLocator64Size)) return damaged(kCut);
    zip64 = u32(locator) == kLocator64Magic;
    if (zip64) {
      if (u32(locator + 4) != 0 || u32(locator + 16) > 1) return damaged("複数に分割された zip です");
      const std::uint64_t at = u64(locator + 8);
      char end64[kEnd64Size];
      if (at > d.end - kLocator64Size || !read_exactly(source_, at, end64, kEnd64Size) ||
          u32(end64) != kEnd64Magic) {
        return damaged(kInconsistent);
      }
      if (u32(end64 + 16) != 0 || u32(end64 + 20) != 0) return damaged("複数に分割された zip です");
      if (u64(end64 + 24) != u64(end64 + 32)) return WorkbookError(Kind::NotZip);
      d.entries = u64(end64 + 32);
      d.size = u64(end64 + 40);
      d.offset = u64(end64 + 48);
      d.end = at;
    }
  }
  if (d.offset > d.end || d.size > d.end - d.offset) return damaged(kInconsistent);
  // An end record inside a comment or the data points at no directory.
  char magic[4];
  const bool empty = d.entries == 0 && d.size == 0;
  if (!empty && (!read_exactly(source_, d.offset, magic, 4) || u32(magic) != kCentralMagic)) {
    return WorkbookError(Kind::NotZip);
  }
  if (!zip64) {
    if (this_disk != 0 || directory_disk != 0) return damaged("複数に分割された zip です");
    if (entries_here != d.entries) return WorkbookError(Kind::NotZip);
  }
  return d;
}

// The end record is the last 22 bytes but for a comment of up to 64 KiB;
// of the records found there, the last that gives a directory is the
// archive's, and when none does, the last one tells why.
Archive::Archive(ByteSource& source, const ReadLimits& limits) : source_(source), limits_(limits) {
  const std::uint64_t size = source_.size();
  if (size < kEndSize) throw WorkbookError(WorkbookError::Kind::NotZip);
  const std::size_t tail_size = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndSize + kMaxComment));
  const std::uint64_t tail_offset = size - tail_size;
  std::string tail(tail_size, '\0');
  if (!read_exactly(source_, tail_offset, tail.data(), tail_size)) throw damaged(kCut);

  std::optional<WorkbookError> why;
  for (std::size_t at = tail_size - kEndSize + 1; at-- > 0;) {
    const char* record = tail.data() + at;
    if (u32(record) != kEndMagic) continue;
    std::variant<Directory, WorkbookError> found = directory_of(record, tail_offset + at);
    if (auto* error = std::get_if<WorkbookError>(&found)) {
      if (!why) why = std::move(*error);
      continue;
    }
    const Directory& d = std::get<Directory>(found);
    if (d.entries > limits_.max_entries) {
      throw WorkbookError(WorkbookError::Kind::LimitExceeded)
          .detail("部品の数が上限 " + std::to_string(limits_.max_entries) + " を超えます");
    }
    read_directory(d);
    return;
  }
  throw why ? std::move(*why) : WorkbookError(WorkbookError::Kind::NotZip);
}

void Archive::read_directory(const Directory& d) {
  // Each entry takes its fixed part at least.
  if (d.size / kCentralSize < d.entries) throw damaged(kInconsistent);
  std::string directory(static_cast<std::size_t>(d.size), '\0');
  if (!read_exactly(source_, d.offset, directory.data(), directory.size())) throw damaged(kCut);
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < d.entries; ++i) {
    if (directory.size() - at < kCentralSize) throw damaged(kInconsistent);
    const char* record = directory.data() + at;
    if (u32(record) != kCentralMagic) throw WorkbookError(WorkbookError::Kind::NotZip);
    ArchiveEntry entry;
    entry.flags = u16(record + 8);
    entry.method = u16(record + 10);
    entry.crc = u32(record + 16);
    entry.compressed = u32(record + 20);
    entry.size = u32(record + 24);
    const std::size_t name_size = u16(record + 28);
    const std::size_t extra_size = u16(record + 30);
    const std::size_t comment_size = u16(record + 32);
    const std::uint16_t disk = u16(record + 34);
    entry.local_offset = u32(record + 42);
    if (directory.size() - at - kCentralSize < name_size + extra_size + comment_size) throw damaged(kInconsistent);
    const std::string_view raw_name(record + kCentralSize, name_size);

    // Fields too large for the record are in the zip64 extra field, in this
    // order, each only when its place in the record is all ones.
    std::uint64_t* const wide[] = {&entry.size, &entry.compressed, &entry.local_offset};
    bool needs_zip64 = disk == 0xffff;
    for (std::uint64_t* field : wide) needs_zip64 = needs_zip64 || *field == 0xffffffff;
    const std::string_view extra(record + kCentralSize + name_size, extra_size);
    if (needs_zip64) {
      std::optional<std::string_view> values = extra_field(extra, kZip64Extra);
      if (!values) throw damaged(kInconsistent);
      for (std::uint64_t* field : wide) {
        if (*field != 0xffffffff) continue;
        if (values->size() < 8) throw damaged(kInconsistent);
        *field = u64(values->data());
        values->remove_prefix(8);
      }
    }
    if (disk != 0 && disk != 0xffff) throw damaged("複数に分割された zip です");
    at += kCentralSize + name_size + extra_size + comment_size;

    std::optional<std::string> name_text = entry_name(raw_name, extra, entry.flags);
    if (!name_text) throw damaged(kInconsistent);
    entry.name = std::move(*name_text);
    const std::string_view name = entry.name;
    if (name.empty() || name.back() == '/' || name.back() == '\\') continue;  // folders
    // Not inserted, the entry is left as it was, its name too.
    if (!entries_.try_emplace(part_key(name), std::move(entry)).second) {
      throw damaged("同じ名前の部品" + quoted_excerpt(name) + "が 2 つあります");
    }
  }
}

Archive::~Archive() = default;

bool Archive::contains(std::string_view part_name) const { return entries_.contains(part_key(part_name)); }

std::optional<PartStream> Archive::open(std::string_view part_name) {
  const auto found = entries_.find(part_key(part_name));
  if (found == entries_.end()) return std::nullopt;
  const ArchiveEntry& entry = found->second;
  const auto damaged_part = [&](const char* detail) {
    return WorkbookError(WorkbookError::Kind::DamagedPart).part(entry.name).detail(detail);
  };
  if ((entry.flags & kEncrypted) != 0) throw damaged_part("zip の中身が暗号化されています");
  // No data is an empty part wherever its header would be and whatever
  // method and size are written, as libzip reads it.
  if (entry.compressed == 0) return PartStream(*this, entry, 0, entry.name);
  if (entry.method != kStored && entry.method != kDeflated) throw damaged_part("対応していない圧縮方式です");
  if (entry.method == kStored && entry.compressed != entry.size) throw damaged_part(kInconsistent);
  char local[kLocalSize];
  if (!read_exactly(source_, entry.local_offset, local, kLocalSize)) throw damaged_part(kCut);
  // Only the lengths of its name and extra field are taken from the local
  // header, where the data begins; its signature is not asked for, as
  // libzip does not, the CRC tells whether the bytes found are the part.
  const std::uint64_t data = entry.local_offset + kLocalSize + u16(local + 26) + u16(local + 28);
  return PartStream(*this, entry, data, entry.name);
}

struct PartStream::Inflater {
  z_stream z{};
  std::unique_ptr<char[]> input = std::make_unique<char[]>(kInputBytes);
  Inflater() {
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
  }
  ~Inflater() { inflateEnd(&z); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
};

PartStream::PartStream(Archive& archive, const ArchiveEntry& entry, std::uint64_t data_offset, std::string name)
    : archive_(&archive),
      name_(std::move(name)),
      at_(data_offset),
      left_(entry.compressed),
      compressed_(entry.compressed),
      expected_crc_(entry.crc),
      deflated_(entry.method == kDeflated) {
  // Nor is its CRC asked for.
  if (compressed_ == 0) {
    deflated_ = false;
    expected_crc_ = 0;
  }
  if (deflated_) inflater_ = std::make_unique<Inflater>();
}

PartStream::PartStream(PartStream&& other) noexcept = default;

PartStream::~PartStream() = default;

void PartStream::fail(std::string detail) const {
  throw WorkbookError(WorkbookError::Kind::DamagedPart).part(name_).detail(std::move(detail));
}

// How much of the data to read next: as far as the directory says, within
// the file. Data the directory says goes on past the end of the file is
// cut short only once it is needed, as with libzip: a deflate stream may
// end before.
std::size_t PartStream::available(std::size_t wanted) {
  const std::uint64_t size = archive_->source_.size();
  const std::uint64_t in_file = at_ < size ? size - at_ : 0;
  const std::uint64_t n = std::min<std::uint64_t>({wanted, left_, in_file});
  if (n == 0 && left_ > 0) fail(kCut);
  return static_cast<std::size_t>(n);
}

std::size_t PartStream::read_stored(std::span<char> out) {
  const std::size_t n = available(out.size());
  if (n == 0) return 0;
  if (!read_exactly(archive_->source_, at_, out.data(), n)) fail(kCut);
  at_ += n;
  left_ -= n;
  return n;
}

std::size_t PartStream::read_deflated(std::span<char> out) {
  z_stream& z = inflater_->z;
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size(), 1u << 30));
  while (z.avail_out > 0 && !ended_) {
    if (z.avail_in == 0 && left_ > 0) {
      const std::size_t n = available(kInputBytes);
      if (!read_exactly(archive_->source_, at_, inflater_->input.get(), n)) fail(kCut);
      at_ += n;
      left_ -= n;
      z.next_in = reinterpret_cast<Bytef*>(inflater_->input.get());
      z.avail_in = static_cast<uInt>(n);
    }
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      ended_ = true;
    } else if (status == Z_BUF_ERROR) {
      // The data ends before the stream does: what came out of it is the
      // part, for the CRC to judge.
      if (z.avail_in == 0 && left_ == 0) ended_ = true;
    } else if (status == Z_MEM_ERROR) {
      fail("メモリが足りません");
    } else if (status != Z_OK) {
      fail("圧縮データが壊れています");
    }
  }
  return out.size() - z.avail_out;
}

std::size_t PartStream::read(std::span<char> out) {
  if (out.empty()) return 0;
  const std::size_t n = deflated_ ? read_deflated(out) : read_stored(out);
  if (n == 0) {
    // The end: the CRC tells whether the bytes are the ones written. The
    // size the directory gives is not held against them, as libzip does
    // not either.
    if (crc_ != expected_crc_) fail("CRC が一致しません");
    return 0;
  }
  crc_ = crc32_of(crc_, out.data(), n);
  const auto got = static_cast<std::uint64_t>(n);
  inflated_ += got;
  archive_->total_inflated_ += got;
  const ReadLimits& limits = archive_->limits_;
  if (inflated_ > limits.max_part_bytes) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded).part(name_).detail(too_large(limits.max_part_bytes));
  }
  if (archive_->total_inflated_ > limits.max_total_bytes) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .part(name_)
        .detail("ワークブック全体の" + too_large(limits.max_total_bytes));
  }
  // Deflate reaches about 1000:1 on a run of one byte; XML, even very
  // repetitive, stays far below the limit.
  if (inflated_ > limits.ratio_grace_bytes && inflated_ / limits.max_ratio > compressed_) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .part(name_)
        .detail("圧縮率が異常に高く、zip 爆弾の疑いがあります");
  }
  return n;
}

}  // namespace hakohige

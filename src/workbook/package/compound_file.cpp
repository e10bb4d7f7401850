/*
 * Opens an OLE compound file and hands out its streams by name. The constructor loads the header
 * fields, the FAT, the directory and the mini FAT in that order, because each step uses what
 * earlier ones stored. open() then finds a directory entry, follows its chain once and returns a
 * CompoundStream holding the sector list; stream bytes are fetched from the source only when read.
 * Small streams take a second layer: their 64-byte mini sectors lie inside the root entry's
 * stream, which is itself read through regular sectors. A CompoundStream points back to its
 * CompoundFile, which must outlive it at the same address.
 */
#include "workbook/package/compound_file.h"

#include <algorithm>
#include <cstring>

#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

// Values above this one are markers such as the end of a chain, never positions, so chain()
// refuses them.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kMiniSectorBytes = 64;
constexpr std::size_t kEntryBytes = 128;

WorkbookError damaged(const std::string& what) {
  return WorkbookError(WorkbookError::Kind::DamagedArchive).detail(what);
}

// Little-endian, built byte by byte so that host order and alignment do not matter. The casts keep
// bytes from 0x80 up from being sign-extended: FE FF gives 0xFFFE.
std::uint16_t u16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

std::uint32_t u32(const char* p) { return u16(p) | static_cast<std::uint32_t>(u16(p + 2)) << 16; }

char16_t ascii_upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool same_name(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return ascii_upper(x) == ascii_upper(y);
         });
}

}  // namespace

CompoundFile::CompoundFile(ByteSource& source, const ReadLimits& limits) : source_(source), limits_(limits) {
  read_header();
  read_fat();
  read_directory();
  read_mini_fat();
}

// MS-CFB 2.2: the header in the first 512 bytes; sectors follow it, sector
// n at (n + 1) << sector_shift.
void CompoundFile::read_header() {
  char header[512];
  if (source_.read_at(0, header) != sizeof header) throw damaged("複合ファイルのヘッダーが途中で切れています");
  sector_shift_ = u16(header + 30);
  // Sectors are 512 bytes (shift 9) or 4096 (shift 12). Mini sectors must have shift 6, which is
  // what lets kMiniSectorBytes be a constant.
  if (u16(header + 28) != 0xFFFE || (sector_shift_ != 9 && sector_shift_ != 12) || u16(header + 32) != 6) {
    throw damaged("複合ファイルのヘッダーが正しくありません");
  }
  const std::uint64_t sector_bytes = std::uint64_t{1} << sector_shift_;
  const std::uint64_t size = source_.size();
  if (size > limits_.max_total_bytes) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded).detail("ファイルの大きさが " + byte_size_text(limits_.max_total_bytes) + " を超えます");
  }
  // The header takes up one whole sector, and a partial last sector counts: 1300 bytes in sectors
  // of 512 give (788 + 511) / 512 = 2, the second holding only 276 bytes.
  const std::uint64_t sectors = size > sector_bytes ? (size - sector_bytes + sector_bytes - 1) / sector_bytes : 0;
  sector_count_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, kMaxRegularSector));
  fat_sector_count_ = u32(header + 44);
  directory_start_ = u32(header + 48);
  mini_cutoff_ = u32(header + 56);
  mini_fat_start_ = u32(header + 60);
  difat_start_ = u32(header + 68);
  difat_count_ = u32(header + 72);
  // The first 109 FAT sector numbers fill the header from byte 76 to its end at 512.
  for (std::size_t i = 0; i < 109; ++i) header_difat_.push_back(u32(header + 76 + 4 * i));
  if (fat_sector_count_ > sector_count_) throw damaged("割り当て表（FAT）がファイルより大きいと書かれています");
}

std::string CompoundFile::sector(std::uint32_t index) const {
  if (index >= sector_count_) throw damaged("ファイルの外のセクター " + std::to_string(index) + " を指しています");
  const std::uint64_t bytes = std::uint64_t{1} << sector_shift_;
  std::string data(bytes, '\0');
  source_.read_at((index + std::uint64_t{1}) << sector_shift_, data);  // a short last sector reads as zeros
  return data;
}

// entries of 4 bytes in one sector
std::uint32_t CompoundFile::entries_per_sector() const { return std::uint32_t{1} << (sector_shift_ - 2); }

void CompoundFile::read_fat() {
  // Only the part of the table that covers the file's sectors is read: a
  // header that claims more would otherwise make it as big as the file.
  const std::uint64_t covering = (std::uint64_t{sector_count_} + entries_per_sector() - 1) / entries_per_sector();
  // With 300 sectors of 512 bytes, 128 entries each, 3 FAT sectors are enough even if the header
  // claims 50. If it claims fewer than needed, the table stays short and chain() rejects sectors
  // past its end.
  const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(fat_sector_count_, covering));
  std::vector<std::uint32_t> fat_sectors;
  for (std::uint32_t i = 0; i < 109 && fat_sectors.size() < wanted; ++i) fat_sectors.push_back(header_difat_[i]);
  // More FAT sectors are listed in a chain of DIFAT sectors, each ending
  // with the next one's index.
  std::uint32_t next = difat_start_;
  for (std::uint32_t n = 0; fat_sectors.size() < wanted && next != kEndOfChain && next != kNoStream; ++n) {
    // Bounding the count by the header's figure and by the file's sectors makes a looping list end
    // in an error.
    if (n >= difat_count_ || n >= sector_count_) throw damaged("DIFAT の連なりが循環しているか長すぎます");
    const std::string data = sector(next);
    // The last slot is the link, so a 512-byte sector lists 127 FAT sectors.
    const std::size_t per_sector = data.size() / 4 - 1;
    for (std::size_t i = 0; i < per_sector && fat_sectors.size() < wanted; ++i) {
      fat_sectors.push_back(u32(data.data() + 4 * i));
    }
    next = u32(data.data() + 4 * per_sector);
  }
  if (fat_sectors.size() < wanted) throw damaged("割り当て表（FAT）の一部が見つかりません");
  fat_.reserve(std::size_t{wanted} * entries_per_sector());
  for (const std::uint32_t index : fat_sectors) {
    const std::string data = sector(index);
    for (std::size_t i = 0; i + 4 <= data.size(); i += 4) fat_.push_back(u32(data.data() + i));
  }
}

// Walks a linked list in which table[n] names the sector after n: start 3 with table[3] = 4 and
// table[4] = kEndOfChain gives {3, 4}. A start that is already kEndOfChain gives an empty list.
// `what` only names the chain in error messages.
std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                               std::uint64_t bound, const char* what) const {
  std::vector<std::uint32_t> sectors;
  for (std::uint32_t at = start; at != kEndOfChain;) {
    // `bound` sectors exist: one past them is a file cut short, and a
    // chain longer than them goes round in a loop.
    if (at > kMaxRegularSector) throw damaged(std::string(what) + "の連なりが正しくありません");
    if (at >= bound) {
      throw damaged(std::string(what) + "がファイルの外のセクター " + std::to_string(at) +
                    " を指しています。途中で切れている可能性があります");
    }
    // The table may be shorter than `bound`, so this check is what keeps table[at] within range.
    if (at >= table.size()) throw damaged(std::string(what) + "の連なりが正しくありません");
    if (sectors.size() >= bound) throw damaged(std::string(what) + "の連なりが循環しています");
    sectors.push_back(at);
    at = table[at];
  }
  return sectors;
}

// MS-CFB 2.6: 128-byte entries, the root first; siblings form a tree
// through their left and right links, children hang from a storage.
void CompoundFile::read_directory() {
  const std::vector<std::uint32_t> sectors = chain(directory_start_, fat_, sector_count_, "ディレクトリ");
  for (const std::uint32_t index : sectors) {
    const std::string data = sector(index);
    for (std::size_t at = 0; at + kEntryBytes <= data.size(); at += kEntryBytes) {
      if (entries_.size() >= limits_.max_entries) {
        throw WorkbookError(WorkbookError::Kind::LimitExceeded)
            .detail("複合ファイルの項目の数が上限 " + std::to_string(limits_.max_entries) + " を超えます");
      }
      const char* p = data.data() + at;
      Entry entry;
      // The stored length is in bytes and includes the terminator, which the loop leaves out: 18
      // bytes are 9 units, giving the 8 letters of "Workbook". The cap of 32 units keeps a wrong
      // length inside the 64-byte name field.
      const std::size_t name_units = std::min<std::size_t>(u16(p + 64) / 2, 32);
      for (std::size_t i = 0; i + 1 < name_units; ++i) entry.name += static_cast<char16_t>(u16(p + 2 * i));
      entry.type = static_cast<unsigned char>(p[66]);
      entry.left = u32(p + 68);
      entry.right = u32(p + 72);
      entry.child = u32(p + 76);
      entry.start = u32(p + 116);
      // Version 3 files may leave garbage in the high half of the size.
      entry.size = sector_shift_ == 9 ? u32(p + 120) : u32(p + 120) | std::uint64_t{u32(p + 124)} << 32;
      entries_.push_back(std::move(entry));
    }
  }
  // Entry 0 must be the root: find() starts from its child without checking, and the mini stream
  // is taken from it.
  if (entries_.empty() || entries_[0].type != 5) throw damaged("ルートの項目がありません");
  const Entry& root = entries_[0];
  if (root.size > 0) {
    mini_stream_ = chain(root.start, fat_, sector_count_, "ミニストリーム");
    // A root size beyond its chain is cut to what the chain holds, so an offset below
    // mini_stream_size_ has a sector behind it.
    mini_stream_size_ = std::min<std::uint64_t>(root.size, std::uint64_t{mini_stream_.size()} << sector_shift_);
  }
}

void CompoundFile::read_mini_fat() {
  // Without this table mini_fat_ stays empty, and chain() then throws for a mini stream whose
  // start is not kEndOfChain.
  if (mini_fat_start_ == kEndOfChain || mini_fat_start_ == kNoStream) return;
  // As with the FAT, only what covers the mini stream.
  const std::uint64_t mini_sectors = mini_stream_size_ / kMiniSectorBytes;
  std::vector<std::uint32_t> sectors = chain(mini_fat_start_, fat_, sector_count_, "ミニ割り当て表");
  // The chain is checked in full but only its useful front is loaded: 10000 bytes hold 156 mini
  // sectors, which need 2 table sectors of 128 entries. The minimum means resize never adds
  // sectors.
  sectors.resize(std::min<std::uint64_t>(sectors.size(), (mini_sectors + entries_per_sector() - 1) / entries_per_sector()));
  for (const std::uint32_t index : sectors) {
    const std::string data = sector(index);
    for (std::size_t i = 0; i + 4 <= data.size(); i += 4) mini_fat_.push_back(u32(data.data() + i));
  }
}

// Visits the whole sibling tree with its own stack, not relying on the entries being sorted. It
// does not descend into a sibling's child, so streams in nested storages are not found. The
// pointer returned refers into entries_, which is not changed after construction.
const CompoundFile::Entry* CompoundFile::find(std::u16string_view name) const {
  std::vector<bool> seen(entries_.size());
  std::vector<std::uint32_t> pending = {entries_[0].child};
  while (!pending.empty()) {
    const std::uint32_t id = pending.back();
    pending.pop_back();
    if (id >= entries_.size() || seen[id]) continue;  // no stream, or a loop
    seen[id] = true;
    const Entry& entry = entries_[id];
    if (same_name(entry.name, name)) return &entry;
    pending.push_back(entry.left);
    pending.push_back(entry.right);
  }
  return nullptr;
}

bool CompoundFile::contains(std::u16string_view name) const { return find(name) != nullptr; }

std::optional<CompoundStream> CompoundFile::open(std::u16string_view name) const {
  const Entry* entry = find(name);
  // contains() does not look at the type, so it can be true for a name that gives nullopt here,
  // such as a storage.
  if (entry == nullptr || entry->type != 2) return std::nullopt;
  if (entry->size > limits_.max_part_bytes) {
    throw WorkbookError(WorkbookError::Kind::LimitExceeded)
        .detail("ストリームの大きさが上限 " + byte_size_text(limits_.max_part_bytes) + " を超えます");
  }
  // The size alone decides where the data lies: with a cutoff of 4096, a stream of 4095 bytes is
  // in the mini stream and one of 4096 is in regular sectors.
  const bool mini = entry->size < mini_cutoff_;
  const std::uint64_t unit = mini ? kMiniSectorBytes : std::uint64_t{1} << sector_shift_;
  const std::uint64_t needed = (entry->size + unit - 1) / unit;
  std::vector<std::uint32_t> sectors =
      mini ? chain(entry->start, mini_fat_, mini_stream_size_ / kMiniSectorBytes, "ミニストリームの割り当て")
           : chain(entry->start, fat_, sector_count_, "ストリームの割り当て");
  // Surplus sectors are dropped and missing ones are an error, so the list covers the size
  // exactly. CompoundStream::read_at relies on this when it indexes sectors_ unchecked. A mini
  // stream of 100 bytes needs 2 sectors.
  if (sectors.size() < needed) throw damaged("ストリームが書かれた大きさより短くなっています");
  sectors.resize(needed);
  return CompoundStream(*this, std::move(sectors), entry->size, mini);
}

// Copies sector by sector, since neighbours in the chain may lie apart in the file. Returns fewer
// bytes only when the sector list runs out.
std::size_t CompoundFile::read_regular(const std::vector<std::uint32_t>& sectors, std::uint64_t offset,
                                       std::span<char> out) const {
  const std::uint64_t bytes = std::uint64_t{1} << sector_shift_;
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    const std::uint64_t index = at >> sector_shift_;
    if (index >= sectors.size()) break;
    if (sectors[index] >= sector_count_) throw damaged("ファイルの外のセクターを指しています");
    const std::uint64_t inner = at & (bytes - 1);
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes - inner, out.size() - done));
    // Offset 700 with 512-byte sectors is byte 188 of list item 1; if that item is sector 7, the
    // file offset is 8 * 512 + 188 = 4284.
    const std::uint64_t file_offset = ((sectors[index] + std::uint64_t{1}) << sector_shift_) + inner;
    const std::size_t got = source_.read_at(file_offset, out.subspan(done, n));
    if (got < n) std::memset(out.data() + done + got, 0, n - got);  // a short last sector
    done += n;
  }
  return done;
}

std::size_t CompoundStream::read_at(std::uint64_t offset, std::span<char> out) const {
  // Also keeps size_ - offset below from wrapping around.
  if (offset >= size_) return 0;
  out = out.first(static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size_ - offset)));
  if (!mini_) return file_->read_regular(sectors_, offset, out);
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    const std::uint64_t index = at / kMiniSectorBytes;
    const std::uint64_t inner = at % kMiniSectorBytes;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kMiniSectorBytes - inner, out.size() - done));
    // Offset 100 is byte 36 of list item 1; if that item is mini sector 5, the data is at 5 * 64 +
    // 36 = 356 in the mini stream, which read_regular then maps to the file.
    const std::uint64_t in_mini = std::uint64_t{sectors_[index]} * kMiniSectorBytes + inner;
    // Past this check the root's sectors cover the whole range, so the count read_regular returns
    // can be ignored.
    if (in_mini + n > file_->mini_stream_size_) throw damaged("ミニストリームの外を指しています");
    file_->read_regular(file_->mini_stream_, in_mini, out.subspan(done, n));
    done += n;
  }
  return done;
}

}  // namespace hakohige

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"

namespace hakohige {

class CompoundFile;

// One stream of a compound file, read at any offset through its chain of
// sectors, which was followed and checked when the stream was opened.
class CompoundStream {
 public:
  std::uint64_t size() const { return size_; }
  // Up to out.size() bytes from `offset`; fewer only at the end.
  std::size_t read_at(std::uint64_t offset, std::span<char> out) const;

 private:
  friend class CompoundFile;
  CompoundStream(const CompoundFile& file, std::vector<std::uint32_t> sectors, std::uint64_t size, bool mini)
      : file_(&file), sectors_(std::move(sectors)), size_(size), mini_(mini) {}

  const CompoundFile* file_;
  std::vector<std::uint32_t> sectors_;
  std::uint64_t size_;
  bool mini_;  // in the mini stream, in sectors of 64 bytes
};

// An OLE compound file (MS-CFB): the container of .xls workbooks and of
// password-protected Office packages. Every chain is followed with a bound
// on its length, so a loop or a sector beyond the file ends in an error.
// Nothing is read into memory but the allocation tables and the directory.
class CompoundFile {
 public:
  // Throws WorkbookError (DamagedArchive) when the header, the allocation
  // tables or the directory cannot be followed.
  CompoundFile(ByteSource& source, const ReadLimits& limits);

  // The stream of this name among the root storage's children (names
  // compare ignoring ASCII case, as the format asks), or nullopt.
  std::optional<CompoundStream> open(std::u16string_view name) const;
  bool contains(std::u16string_view name) const;

 private:
  friend class CompoundStream;
  struct Entry {
    std::u16string name;
    int type = 0;  // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0, right = 0, child = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };

  void read_header();
  void read_fat();
  void read_directory();
  void read_mini_fat();
  std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::uint64_t bound,
                                   const char* what) const;
  std::string sector(std::uint32_t index) const;
  std::uint32_t entries_per_sector() const;
  const Entry* find(std::u16string_view name) const;
  std::size_t read_regular(const std::vector<std::uint32_t>& sectors, std::uint64_t offset, std::span<char> out) const;

  ByteSource& source_;
  const ReadLimits& limits_;
  std::uint32_t sector_shift_ = 9;
  std::uint32_t sector_count_ = 0;  // whole sectors in the file after the header
  std::uint32_t mini_cutoff_ = 4096;
  std::uint32_t directory_start_ = 0;
  std::uint32_t mini_fat_start_ = 0;
  std::uint32_t fat_sector_count_ = 0;
  std::uint32_t difat_start_ = 0;
  std::uint32_t difat_count_ = 0;
  std::vector<std::uint32_t> header_difat_;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> mini_fat_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> mini_stream_;  // the root entry's sectors
  std::uint64_t mini_stream_size_ = 0;
};

}  // namespace hakohige

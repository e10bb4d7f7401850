#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"
#include "workbook/workbook_error.h"

namespace hakohige {

class Archive;

// What the central directory says of one entry.
struct ArchiveEntry {
  std::string name;  // as spelled in the archive
  std::uint64_t local_offset = 0;
  std::uint64_t compressed = 0;
  std::uint64_t size = 0;  // inflated, as written: only a stored entry is held to it
  std::uint32_t crc = 0;
  std::uint16_t method = 0;
  std::uint16_t flags = 0;
};

// One part being inflated, read front to back, its CRC checked at the end.
// Counts what it inflates against the limits, so a zip bomb ends in an
// error after a bounded amount of work. Closing it early is how a reader
// stops inflating.
class PartStream {
 public:
  PartStream(PartStream&& other) noexcept;
  PartStream& operator=(PartStream&&) = delete;
  PartStream(const PartStream&) = delete;
  ~PartStream();

  // Up to out.size() inflated bytes; 0 at the end of the part. Throws
  // WorkbookError (DamagedPart, LimitExceeded) naming the part.
  std::size_t read(std::span<char> out);
  const std::string& name() const { return name_; }

 private:
  friend class Archive;
  struct Inflater;
  PartStream(Archive& archive, const ArchiveEntry& entry, std::uint64_t data_offset, std::string name);
  std::size_t available(std::size_t wanted);
  std::size_t read_stored(std::span<char> out);
  std::size_t read_deflated(std::span<char> out);
  [[noreturn]] void fail(std::string detail) const;

  Archive* archive_;
  std::string name_;
  std::uint64_t at_;         // next compressed byte in the source
  std::uint64_t left_;       // compressed bytes not yet read
  std::uint64_t compressed_;
  std::uint32_t expected_crc_;
  std::uint32_t crc_ = 0;
  std::uint64_t inflated_ = 0;
  bool deflated_;
  bool ended_ = false;
  std::unique_ptr<Inflater> inflater_;  // zlib's state must not move
};

// The zip container of a workbook, read through a ByteSource with zlib for
// the inflating. The only place that knows about the zip format: it tells
// an absent entry (nullopt) from a damaged archive (WorkbookError). Entries
// stored or deflated, zip64 sizes and offsets, sizes written after the data
// (taken from the central directory); no encryption, no archive spanning
// disks.
class Archive {
 public:
  // Throws WorkbookError: NotZip, DamagedArchive, LimitExceeded.
  Archive(ByteSource& source, const ReadLimits& limits);
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool contains(std::string_view part_name) const;
  // The part's stream, or nullopt when the archive has no such entry.
  std::optional<PartStream> open(std::string_view part_name);

 private:
  friend class PartStream;
  struct Directory {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t entries = 0;
    std::uint64_t end = 0;  // where the end record (zip64's, when there is one) begins
  };
  std::variant<Directory, WorkbookError> directory_of(const char* record, std::uint64_t end_offset);
  void read_directory(const Directory& directory);

  ByteSource& source_;
  const ReadLimits& limits_;
  std::unordered_map<std::string, ArchiveEntry> entries_;  // by part_key()
  std::uint64_t total_inflated_ = 0;
};

}  // namespace hakohige

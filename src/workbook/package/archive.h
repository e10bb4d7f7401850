#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "workbook/package/byte_source.h"
#include "workbook/read_limits.h"

struct zip;
struct zip_file;

namespace hakohige {

class Archive;

// One part being inflated, read front to back. Counts what it inflates
// against the limits, so a zip bomb ends in an error after a bounded
// amount of work. Closing it early is how a reader stops inflating.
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
  PartStream(Archive& archive, zip_file* file, std::string name, std::uint64_t compressed);

  Archive* archive_;
  zip_file* file_;
  std::string name_;
  std::uint64_t compressed_;
  std::uint64_t inflated_ = 0;
};

// The zip container of a workbook, read through a ByteSource. The only
// place that knows about the zip format: it tells an absent entry (nullopt)
// from a damaged archive (WorkbookError).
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
  struct SourceAdapter;
  struct Entry {
    std::uint64_t index;
    std::string name;  // as spelled in the archive
  };

  const ReadLimits& limits_;
  std::unique_ptr<SourceAdapter> adapter_;
  zip* zip_ = nullptr;
  std::unordered_map<std::string, Entry> entries_;  // by part_key()
  std::uint64_t total_inflated_ = 0;
};

}  // namespace hakohige

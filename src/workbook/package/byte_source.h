#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace hakohige {

// Read-only random access to the bytes of a workbook: a file read on demand,
// or bytes already in memory (tests, the fuzz target). Nothing here writes,
// renames or locks.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  virtual std::uint64_t size() const = 0;

  // Copies up to out.size() bytes from `offset`; fewer only at the end.
  // Throws WorkbookError when the bytes cannot be read.
  virtual std::size_t read_at(std::uint64_t offset, std::span<char> out) = 0;

  // Whether the bytes may differ from what earlier reads saw, because the
  // file was written to since the last snapshot(). Memory never changes.
  virtual bool changed() const { return false; }

  // Takes the current state of the file as the reference for changed().
  virtual void snapshot() {}
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const char> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t read_at(std::uint64_t offset, std::span<char> out) override;

 private:
  std::span<const char> bytes_;
};

// A regular file opened read-only and read on demand, so that a big
// workbook costs only the parts the import needs, not a copy of all of it.
// Reads go to the one descriptor: a file replaced by another (the usual way
// programs save) keeps reading as it was; a file rewritten in place shows
// as changed(), by size or modification time.
class FileSource final : public ByteSource {
 public:
  // Throws WorkbookError (FileMissing, FileUnreadable) with the path set.
  static std::unique_ptr<FileSource> open(const std::filesystem::path& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::uint64_t size() const override { return stamp_.size; }
  std::size_t read_at(std::uint64_t offset, std::span<char> out) override;
  bool changed() const override;
  void snapshot() override;

 private:
  struct Stamp {
    std::uint64_t size = 0;
    std::int64_t mtime_sec = 0;
    std::int64_t mtime_nsec = 0;
    bool operator==(const Stamp&) const = default;
  };
  FileSource(int fd, std::filesystem::path path, Stamp stamp)
      : fd_(fd), path_(std::move(path)), stamp_(stamp) {}
  static bool stat_fd(int fd, Stamp& stamp);
  std::size_t pread_all(std::uint64_t offset, char* out, std::size_t n);

  int fd_;
  std::filesystem::path path_;
  Stamp stamp_;
  // The archive reader's small reads (the end records, each part's local
  // header, its data 16 KiB at a time) are served from one window read
  // ahead.
  std::string window_;
  std::uint64_t window_offset_ = 0;
};

}  // namespace hakohige

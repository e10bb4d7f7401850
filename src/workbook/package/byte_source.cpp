/*
 * Serves bytes at any offset from memory or from an open file, and turns system error numbers into
 * WorkbookErrors that carry a reason and advice for the user. A file is opened once, must be a
 * regular file, and is stamped with its size and modification time. That stamp bounds the reads
 * that follow and is what a later check for changes compares against. Small file reads go through
 * one window of cached bytes, large ones straight to the descriptor.
 */
#include "workbook/package/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

constexpr const char* kCopyHere = "ファイルをコンピューターにコピーしてから読み込んでください。";
constexpr const char* kChooseFile = "ワークブックのファイルを選んでください。";

struct Unreadable {
  const char* why;
  const char* what_to_do;
};

Unreadable reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return {"読み取りが許可されていません", "ファイルの権限を確かめるか、読み取れる場所にコピーしてください。"};
    case EISDIR: return {"ファイルではなくフォルダーです", kChooseFile};
    case ELOOP: return {"シンボリックリンクが循環しています", "リンクではなく元のファイルを選んでください。"};
    case ENAMETOOLONG: return {"パスが長すぎます", "短い名前のフォルダーにコピーしてから読み込んでください。"};
    case EMFILE:
    case ENFILE: return {"開いているファイルが多すぎます", "ほかのアプリを閉じてから、もう一度読み込んでください。"};
    case ENOMEM: return {"メモリが足りません", "ほかのアプリを閉じてから、もう一度読み込んでください。"};
    case EIO: return {"装置の読み取りエラー", kCopyHere};
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOTCONN:
    case ENOLINK: return {"ファイルのある装置やネットワークに届きません", kCopyHere};
    default: return {"システムが読み取りを断りました", kCopyHere};
  }
}

WorkbookError unreadable(const std::filesystem::path& path, int error) {
  const Unreadable r = reason(error);
  return WorkbookError(WorkbookError::Kind::FileUnreadable).file(path).detail(r.why).hint(r.what_to_do);
}

}  // namespace

std::size_t MemorySource::read_at(std::uint64_t offset, std::span<char> out) {
  // Besides answering a read past the end, this keeps the subtraction below from wrapping around.
  if (offset >= bytes_.size()) return 0;
  const std::size_t n = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
  std::memcpy(out.data(), bytes_.data() + offset, n);
  return n;
}

std::unique_ptr<FileSource> FileSource::open(const std::filesystem::path& path) {
  // O_NONBLOCK: a FIFO at the path must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      throw WorkbookError(WorkbookError::Kind::FileMissing).file(path);
    }
    throw unreadable(path, error);
  }
  Stamp stamp;
  struct stat st {};
  // The error number is kept here because close() below may overwrite errno.
  const int error = ::fstat(fd, &st) != 0 ? errno : 0;
  if (error != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error != 0) throw unreadable(path, error);
    // Opening a folder read-only succeeds on POSIX systems, so EISDIR is supplied by hand to get
    // its wording.
    if (S_ISDIR(st.st_mode)) throw unreadable(path, EISDIR);
    throw WorkbookError(WorkbookError::Kind::FileUnreadable).file(path).detail("通常のファイルではありません").hint(kChooseFile);
  }
  stat_fd(fd, stamp);
  return std::unique_ptr<FileSource>(new FileSource(fd, path, stamp));
}

FileSource::~FileSource() { ::close(fd_); }

bool FileSource::stat_fd(int fd, Stamp& stamp) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.mtime_sec = st.st_mtim.tv_sec;
  stamp.mtime_nsec = st.st_mtim.tv_nsec;
  return true;
}

// pread may return less than asked, so it is repeated until n bytes are in; a result below n means
// the file ended first.
std::size_t FileSource::pread_all(std::uint64_t offset, char* out, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw unreadable(path_, errno);
    if (r == 0) break;  // shrunk meanwhile; changed() tells
    got += static_cast<std::size_t>(r);
  }
  return got;
}

std::size_t FileSource::read_at(std::uint64_t offset, std::span<char> out) {
  // Never past the size seen at the snapshot: a file that grew meanwhile
  // is caught by changed(), not read half old, half new.
  if (offset >= stamp_.size) return 0;
  const std::size_t want = std::min<std::uint64_t>(out.size(), stamp_.size - offset);
  constexpr std::size_t kWindowBytes = 64u << 10;
  if (want >= kWindowBytes) return pread_all(offset, out.data(), want);
  // A window of 65536 bytes at offset 1000 ends at 66536: 100 bytes at 66500 would reach 66600, so
  // the window is refilled from 66500.
  if (offset < window_offset_ || offset + want > window_offset_ + window_.size()) {
    window_.resize(kWindowBytes);
    // Trimmed to what was really read, so that the window's size marks where valid bytes end.
    window_.resize(pread_all(offset, window_.data(), kWindowBytes));
    window_offset_ = offset;
  }
  // A refill cut short by the end of the file may hold less than wanted.
  const std::size_t n = std::min<std::uint64_t>(want, window_offset_ + window_.size() - offset);
  std::memcpy(out.data(), window_.data() + (offset - window_offset_), n);
  return n;
}

// The descriptor is asked, not the path, so a rename does not matter; a failed fstat counts as a
// change.
bool FileSource::changed() const {
  Stamp now;
  return !stat_fd(fd_, now) || !(now == stamp_);
}

void FileSource::snapshot() {
  stat_fd(fd_, stamp_);
  // The cached bytes belong to the earlier stamp, so the next small read must fetch afresh.
  window_.clear();
}

}  // namespace hakohige

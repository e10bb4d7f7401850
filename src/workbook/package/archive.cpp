#include "workbook/package/archive.h"

#include <zip.h>

#include <exception>
#include <utility>

#include "workbook/package/part_name.h"
#include "workbook/workbook_error.h"

namespace hakohige {

namespace {

std::string zip_problem(int code) {
  switch (code) {
    case ZIP_ER_NOZIP: return "zip の目録が見つかりません。途中で切れている可能性があります";
    case ZIP_ER_INCONS: return "zip の目録と中身が食い違っています";
    case ZIP_ER_MULTIDISK: return "複数に分割された zip です";
    case ZIP_ER_CRC: return "CRC が一致しません";
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return "圧縮データが壊れています";
    case ZIP_ER_COMPNOTSUPP: return "対応していない圧縮方式です";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return "zip の中身が暗号化されています";
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: return "データが途中で終わっています";
    case ZIP_ER_MEMORY: return "メモリが足りません";
    default: return "zip の構造に誤りがあります";
  }
}

std::string too_large(std::uint64_t limit) { return "展開後の大きさが上限 " + byte_size_text(limit) + " を超えます"; }

}  // namespace

// Lets libzip read a ByteSource. libzip is C: an exception of the source
// is kept here and thrown again once libzip has returned.
struct Archive::SourceAdapter {
  ByteSource& source;
  std::uint64_t offset = 0;
  zip_error_t error{};
  std::exception_ptr failure;

  explicit SourceAdapter(ByteSource& s) : source(s) { zip_error_init(&error); }
  ~SourceAdapter() { zip_error_fini(&error); }

  void rethrow_failure() {
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
  }

  static zip_int64_t callback(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& self = *static_cast<SourceAdapter*>(user);
    switch (cmd) {
      case ZIP_SOURCE_OPEN: self.offset = 0; return 0;
      case ZIP_SOURCE_READ:
        try {
          // The buffer is in memory, so its length fits a size_t on every target.
          const std::size_t n = self.source.read_at(self.offset, {static_cast<char*>(data), static_cast<std::size_t>(len)});
          self.offset += n;
          return static_cast<zip_int64_t>(n);
        } catch (...) {
          self.failure = std::current_exception();
          zip_error_set(&self.error, ZIP_ER_READ, 0);
          return -1;
        }
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: {
        if (len < sizeof(zip_stat_t)) break;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = self.source.size();
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&self.error, data, len);
      case ZIP_SOURCE_FREE: return 0;  // owned by the Archive
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = zip_source_seek_compute_offset(self.offset, self.source.size(), data, len, &self.error);
        if (at < 0) return -1;
        self.offset = static_cast<std::uint64_t>(at);
        return 0;
      }
      case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(self.offset);
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
      default: break;
    }
    zip_error_set(&self.error, ZIP_ER_OPNOTSUPP, 0);
    return -1;
  }
};

Archive::Archive(ByteSource& source, const ReadLimits& limits)
    : limits_(limits), adapter_(std::make_unique<SourceAdapter>(source)) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* zsource = zip_source_function_create(&SourceAdapter::callback, adapter_.get(), &error);
  if (zsource != nullptr) {
    zip_ = zip_open_from_source(zsource, ZIP_RDONLY, &error);
    if (zip_ == nullptr) zip_source_free(zsource);
  }
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (zip_ == nullptr) {
    adapter_->rethrow_failure();
    if (code == ZIP_ER_NOZIP) throw WorkbookError(WorkbookError::Kind::NotZip);
    throw WorkbookError(WorkbookError::Kind::DamagedArchive).detail(zip_problem(code));
  }

  // Until the entries are known to be sound, a throw must not leak zip_.
  const auto fail = [this](WorkbookError error) {
    zip_discard(std::exchange(zip_, nullptr));
    return error;
  };
  const zip_int64_t count = zip_get_num_entries(zip_, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits_.max_entries) {
    throw fail(WorkbookError(WorkbookError::Kind::LimitExceeded)
                   .detail("部品の数が上限 " + std::to_string(limits_.max_entries) + " を超えます"));
  }
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* raw = zip_get_name(zip_, i, 0);
    if (raw == nullptr) continue;
    const std::string_view name(raw);
    if (name.empty() || name.back() == '/' || name.back() == '\\') continue;  // folders
    const auto [at, inserted] = entries_.try_emplace(part_key(name), Entry{i, std::string(name)});
    if (!inserted) {
      throw fail(WorkbookError(WorkbookError::Kind::DamagedArchive)
                     .detail("同じ名前の部品" + quoted_excerpt(name) + "が 2 つあります"));
    }
  }
}

Archive::~Archive() { zip_discard(zip_); }

bool Archive::contains(std::string_view part_name) const { return entries_.contains(part_key(part_name)); }

std::optional<PartStream> Archive::open(std::string_view part_name) {
  const auto found = entries_.find(part_key(part_name));
  if (found == entries_.end()) return std::nullopt;
  const Entry& entry = found->second;
  const auto damaged = [&](int code) {
    adapter_->rethrow_failure();
    return WorkbookError(WorkbookError::Kind::DamagedPart).part(entry.name).detail(zip_problem(code));
  };

  zip_stat_t st;
  if (zip_stat_index(zip_, entry.index, 0, &st) != 0) throw damaged(zip_error_code_zip(zip_get_error(zip_)));
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE) {
    throw damaged(ZIP_ER_NOPASSWD);
  }
  zip_file_t* file = zip_fopen_index(zip_, entry.index, 0);
  if (file == nullptr) throw damaged(zip_error_code_zip(zip_get_error(zip_)));
  const std::uint64_t compressed = (st.valid & ZIP_STAT_COMP_SIZE) != 0 ? st.comp_size : 0;
  return PartStream(*this, file, entry.name, compressed);
}

PartStream::PartStream(Archive& archive, zip_file* file, std::string name, std::uint64_t compressed)
    : archive_(&archive), file_(file), name_(std::move(name)), compressed_(compressed) {}

PartStream::PartStream(PartStream&& other) noexcept
    : archive_(other.archive_),
      file_(std::exchange(other.file_, nullptr)),
      name_(std::move(other.name_)),
      compressed_(other.compressed_),
      inflated_(other.inflated_) {}

PartStream::~PartStream() {
  if (file_ != nullptr) zip_fclose(file_);
}

std::size_t PartStream::read(std::span<char> out) {
  const zip_int64_t n = zip_fread(file_, out.data(), out.size());
  if (n < 0) {
    archive_->adapter_->rethrow_failure();
    throw WorkbookError(WorkbookError::Kind::DamagedPart)
        .part(name_)
        .detail(zip_problem(zip_error_code_zip(zip_file_get_error(file_))));
  }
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
  return static_cast<std::size_t>(got);
}

}  // namespace hakohige

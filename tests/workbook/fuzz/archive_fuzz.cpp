// libFuzzer target: arbitrary bytes as a zip, read by the archive reader and
// by libzip, the well-kept library the tests write their zips with. Each
// entry that both read to its end must give the same bytes, and an entry
// that one reads whole the other must read whole too; anything else is a
// finding.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "fuzz_limits.h"
#include "workbook/package/archive.h"
#include "workbook/package/byte_source.h"
#include "workbook/workbook_error.h"

namespace {

// Each entry's bytes as libzip reads them, or nothing when it cannot.
std::optional<std::map<std::string, std::optional<std::string>>> libzip_entries(const std::uint8_t* data,
                                                                                std::size_t size) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    if (source != nullptr) zip_source_free(source);
    return std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && i < 64; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) continue;
    std::optional<std::string> bytes;
    if (zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
      bytes.emplace();
      char buffer[4096];
      zip_int64_t n = 0;
      while ((n = zip_fread(file, buffer, sizeof buffer)) > 0 && bytes->size() < (8u << 20)) {
        bytes->append(buffer, static_cast<std::size_t>(n));
      }
      if (n < 0) bytes.reset();
      zip_fclose(file);
    }
    entries.emplace(name, std::move(bytes));
  }
  zip_discard(archive);
  return entries;
}

std::optional<std::string> our_bytes(hakohige::Archive& archive, const std::string& name) {
  try {
    std::optional<hakohige::PartStream> stream = archive.open(name);
    if (!stream) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    while (const std::size_t n = stream->read(buffer)) {
      bytes.append(buffer, n);
      if (bytes.size() >= (8u << 20)) break;
    }
    return bytes;
  } catch (const hakohige::WorkbookError&) {
    return std::nullopt;
  }
}

[[noreturn]] void finding(const std::string& name, const char* what) {
  std::fprintf(stderr, "entry %s: %s\n", name.c_str(), what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const hakohige::ReadLimits limits = hakohige::fuzz::fuzz_limits();
  hakohige::MemorySource source({reinterpret_cast<const char*>(data), size});
  std::optional<hakohige::Archive> archive;
  try {
    archive.emplace(source, limits);
  } catch (const hakohige::WorkbookError&) {
  }
  const auto theirs = libzip_entries(data, size);
  if (!archive || !theirs) return 0;
  for (const auto& [name, bytes] : *theirs) {
    if (name.empty() || name.back() == '/' || name.back() == '\\') continue;
    const std::optional<std::string> ours = our_bytes(*archive, name);
    if (bytes && ours && *bytes != *ours) finding(name, "read differently");
    if (bytes.has_value() != ours.has_value()) finding(name, bytes ? "read by libzip only" : "read here only");
  }
  return 0;
}
